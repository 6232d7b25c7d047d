#pragma once
// MenuManagerBase: opens and closes menu screens by key, keeps the names of
// the screens that are open, and puts every screen back to its reset
// visibility at each level reset.

#include <string>
#include <vector>

#include "framework/singletons/singleton.h"
#include "platform/core/ref.h"

namespace QuillfenSDK {

class MenuManager;
class MenuScreenBase;
class MenuScreensRefs;

class MenuManagerBase : public Singleton<MenuManager> {
  public:
    engine::Ref<QuillfenSDK::MenuScreensRefs> MenuScreensRefs;
    // Object names (not keys) of the screens whose open sequence completed.
    std::vector<std::string> OpenedScreens;

    void OpenMenuScreen(const std::string& i_MenuScreen);
    void CloseMenuScreen(const std::string& i_MenuScreen);
    void CloseAll();
    bool IsScreenOpened(const std::string& i_MenuScreen) const;

    template <typename T>
    T* GetMenuScreen() const;

    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;
    virtual void OnCoreLoop_Reset();
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase& i_MenuScreen) {}
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase& i_MenuScreen);
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase& i_MenuScreen) {}
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase& i_MenuScreen);

  protected:
    MenuManagerBase() = default;
    MenuManagerBase(const MenuManagerBase&) = default;
};

}  // namespace QuillfenSDK

#include "ui/menus/menu_screen_base.h"
#include "ui/menus/menu_screens_refs.h"

template <typename T>
T* QuillfenSDK::MenuManagerBase::GetMenuScreen() const {
    const QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs) return nullptr;
    for (const auto& [key, screen] : refs->MenuScreenList)
        if (T* t = dynamic_cast<T*>(screen.Get())) return t;
    return nullptr;
}
