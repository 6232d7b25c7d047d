/*
 * Turns a button click into a call on the menu manager, chosen by m_Screen. The click handler is
 * bound only while the component is enabled.
 */
#include "ui/buttons/menu_open_button.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "ui/menus/menu_manager.h"

namespace QuillfenSDK {

void MenuOpenButton::OnEnable() {
    if (engine::Button* b = m_Button.Get()) b->OnClick().Add<&MenuOpenButton::Open>(this);
}

void MenuOpenButton::OnDisable() {
    // Undoes the Add in OnEnable; without it, each further enable would add another Open per
    // click.
    if (engine::Button* b = m_Button.Get()) b->OnClick().RemoveAll(this);
}

void MenuOpenButton::Open() {
    MenuManager* menus = MenuManager::Instance();
    // m_Screen is read at click time, so a change takes effect on the next click. Each case
    // returns, so only a value with no case reaches the error below. A new screen needs its own
    // case here.
    switch (m_Screen) {
        case eMenuScreens::Screen_Welcome:
            menus->OpenWelcomeScreen();
            return;
        case eMenuScreens::Screen_InGame:
            menus->OpenInGameScreen();
            return;
        case eMenuScreens::Screen_Settings:
            menus->OpenSettingsScreen();
            return;
        case eMenuScreens::Screen_Shop:
            menus->OpenShopScreen();
            return;
        case eMenuScreens::Screen_LevelCompleted:
            menus->OpenWinScreen();
            return;
        case eMenuScreens::Screen_LevelFailed:
            menus->OpenLoseScreen();
            return;
        case eMenuScreens::Screen_LevelFailedRevive:
            menus->OpenLoseReviveScreen();
            return;
    }
    engine::Log::Error("MenuOpenButton '{}': no screen {}", GetGameObject().Name(),
                       static_cast<int>(m_Screen));
}

}  // namespace QuillfenSDK
