/*
 * Gathers the MenuScreenBase components below its object into m_DummyMenues and, on creation,
 * files each live one in MenuScreenList under its unqualified class name, the key Find scans for.
 * ScreensList is a separate list: reloadScreensList refills it from a new search, and
 * HideAllScreens walks it alone. Adding a screen to one list does not put it in the other.
 */
#include "ui/menus/menu_screens_refs.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "ui/menus/menu_screen_base.h"

namespace QuillfenSDK {

namespace {

// "QuillfenSDK::Screen_Debug" -> "Screen_Debug".
std::string ShortName(const std::string& typeName) {
    // The last separator counts, so "A::B::C" gives "C"; a class outside any namespace keeps its
    // whole name.
    size_t colon = typeName.rfind("::");
    return colon == std::string::npos ? typeName : typeName.substr(colon + 2);
}

}  // namespace

void MenuScreensRefs::FindScreens() {
    std::vector<MenuScreenBase*> found;
    GetGameObject().GetComponentsInChildren(found, true);
    m_DummyMenues.assign(found.begin(), found.end());
}

void MenuScreensRefs::OnCreate() {
    FindScreens();
    for (const engine::Ref<MenuScreenBase>& ref : m_DummyMenues) {
        MenuScreenBase* screen = ref.Get();
        if (!screen) continue;
        AddScreen(ShortName(screen->Type().name), screen);
        if (screen->GetGameObject().ActiveSelf())
            engine::Log::Info("{} Screen is Opened. Is this correct?", screen->Name());
    }
}

void MenuScreensRefs::AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase) {
    // The first screen filed under a name wins; a second of the same class is logged and dropped.
    if (Find(i_Name)) {
        engine::Log::Error(
            "Menu Screen already in the game. Please remove duplicates. Menu Name - '{}' ({})",
            i_MenuScreenBase ? i_MenuScreenBase->Name() : std::string("?"), i_Name);
        return;
    }
    MenuScreenList.emplace_back(i_Name, i_MenuScreenBase);
}

MenuScreenBase* MenuScreensRefs::Find(const std::string& key) const {
    for (const auto& [k, screen] : MenuScreenList)
        if (k == key) return screen.Get();
    return nullptr;
}

void MenuScreensRefs::reloadScreensList() {
    ScreensList.clear();
    FindScreens();
    ScreensList = m_DummyMenues;
}

void MenuScreensRefs::HideAllScreens() {
    // Does nothing until ScreensList has been filled, which OnCreate does not do.
    for (const engine::Ref<MenuScreenBase>& ref : ScreensList)
        if (MenuScreenBase* s = ref.Get()) s->GetGameObject().SetActive(false);
}

}  // namespace QuillfenSDK
