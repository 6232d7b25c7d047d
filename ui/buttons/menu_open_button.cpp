#include "ui/buttons/menu_open_button.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "ui/menus/menu_manager.h"

const char* ToString(eMenuScreens screen) {
    switch (screen) {
        case eMenuScreens::Screen_Welcome:
            return "Screen_Welcome";
        case eMenuScreens::Screen_InGame:
            return "Screen_InGame";
        case eMenuScreens::Screen_LevelCompleted:
            return "Screen_LevelCompleted";
        case eMenuScreens::Screen_LevelFailed:
            return "Screen_LevelFailed";
        case eMenuScreens::Screen_LevelFailedRevive:
            return "Screen_LevelFailedRevive";
        case eMenuScreens::Screen_Settings:
            return "Screen_Settings";
        case eMenuScreens::Screen_Shop:
            return "Screen_Shop";
    }
    return "";
}

namespace QuillfenSDK {

void MenuOpenButton::OnEnable() {
    if (engine::Button* b = m_Button.Get()) b->OnClick().Add<&MenuOpenButton::Open>(this);
}

void MenuOpenButton::OnDisable() {
    if (engine::Button* b = m_Button.Get()) b->OnClick().RemoveAll(this);
}

void MenuOpenButton::Open() {
    MenuManager* menus = MenuManager::Instance();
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
