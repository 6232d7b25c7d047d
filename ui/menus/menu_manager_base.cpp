/*
 * Opens, closes and resets the screens in the registry and tracks which are open. A request by key
 * finds the screen and calls its Open or Close; the screen then reports back through the OnMenu_
 * hooks, and those reports, not the requests, change OpenedScreens. The level reset clears that
 * list and has each screen set its own visibility.
 */
#include "ui/menus/menu_manager_base.h"

#include <algorithm>

#include "framework/game_manager/game_manager_base.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "ui/menus/menu_manager.h"

namespace QuillfenSDK {

void MenuManagerBase::OnStart() {
    Singleton<MenuManager>::OnStart();
}

void MenuManagerBase::OnEnable() {
    GameManagerBase::OnLevelReset.Add<&MenuManagerBase::OnCoreLoop_Reset>(this);
}

void MenuManagerBase::OnDisable() {
    Singleton<MenuManager>::OnDisable();
    GameManagerBase::OnLevelReset.Remove<&MenuManagerBase::OnCoreLoop_Reset>(this);
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen) {
    QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs) engine::Log::Error("MenuScreensRefs Null Ref.");
    if (refs) {
        if (MenuScreenBase* screen = refs->Find(i_MenuScreen)) {
            screen->Open();
            return;
        }
    }
    engine::Log::Error("Can't open {} Menu. Null Ref.", i_MenuScreen);
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen) {
    QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (refs) {
        if (MenuScreenBase* screen = refs->Find(i_MenuScreen)) {
            screen->Close();
            return;
        }
    }
    engine::Log::Error("Can't close {} Menu. Null Ref.", i_MenuScreen);
}

// Calls Close on screens that are already closed too; their end report finds no name to erase and
// does nothing.
void MenuManagerBase::CloseAll() {
    QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs) return;
    for (const auto& [key, screen] : refs->MenuScreenList)
        if (MenuScreenBase* s = screen.Get()) s->Close();
}

// Takes the registry key, while the list holds object names, so the screen is looked up first and
// its name compared. An unknown key counts as not open.
bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const {
    const QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get();
    MenuScreenBase* screen = refs ? refs->Find(i_MenuScreen) : nullptr;
    if (!screen) return false;
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->Name()) !=
           OpenedScreens.end();
}

// The base Reset switches the object on or off without the open and close phases, so a screen
// shown this way is not entered in OpenedScreens.
void MenuManagerBase::OnCoreLoop_Reset() {
    OpenedScreens.clear();
    QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs) return;
    for (const auto& [key, screen] : refs->MenuScreenList)
        if (MenuScreenBase* s = screen.Get()) s->Reset();
}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase& i_MenuScreen) {
    OpenedScreens.push_back(i_MenuScreen.Name());
}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase& i_MenuScreen) {
    auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_MenuScreen.Name());
    if (it != OpenedScreens.end()) OpenedScreens.erase(it);
}

}  // namespace QuillfenSDK
