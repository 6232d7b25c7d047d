/*
 * Runs a screen through its open and close phases. Open and Close each report the start to the
 * menu manager, switch the object on or off, then report the end. The manager instance must exist,
 * as it is called without a check.
 */
#include "ui/menus/menu_screen_base.h"

#include "framework/config/game_config.h"
#include "platform/core/game_object.h"
#include "ui/menus/menu_manager.h"

namespace QuillfenSDK {

bool MenuScreenBase::EnableDebug() const {
    GameConfig* config = GameConfig::Instance();
    return config && config->Debug.IsDebugMode();
}

void MenuScreenBase::Reset() {
    GetGameObject().SetActive(!HideOnReset);
}

void MenuScreenBase::Open() {
    OnScreenOpenStart();
}

void MenuScreenBase::OnScreenOpenStart() {
    MenuManager::Instance()->OnMenu_ScreenOpenStart(*this);
    OpenAnim();
}

// An override that takes time must still end in OnScreenOpenEnd, or the manager will not list the
// screen as open.
void MenuScreenBase::OpenAnim() {
    GetGameObject().SetActive(true);
    OnScreenOpenEnd();
}

void MenuScreenBase::OnScreenOpenEnd() {
    MenuManager::Instance()->OnMenu_ScreenOpenEnd(*this);
}

void MenuScreenBase::Close() {
    OnScreenCloseStart();
}

void MenuScreenBase::OnScreenCloseStart() {
    MenuManager::Instance()->OnMenu_ScreenCloseStart(*this);
    CloseAnim();
}

void MenuScreenBase::CloseAnim() {
    GetGameObject().SetActive(false);
    OnScreenCloseEnd();
}

void MenuScreenBase::OnScreenCloseEnd() {
    MenuManager::Instance()->OnMenu_ScreenCloseEnd(*this);
}

void MenuScreenBase::OpenDebug() {
    Open();
}

void MenuScreenBase::CloseDebug() {
    Close();
}

}  // namespace QuillfenSDK
