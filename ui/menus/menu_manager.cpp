/*
 * Turns the game's level events into screen changes. Each handler picks a screen and goes through
 * OpenNow or OpenAfter, which close every registered screen first and then open the chosen one by
 * its text key, at once or after a delay from the HUD settings. Subscriptions last from OnEnable
 * to OnDisable, with the level reset handled in the base class. The settings and shop screens have
 * no event here; they open on a direct call.
 */
#include "ui/menus/menu_manager.h"

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager_base.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "ui/menus/e_menu_screens.h"
#include "ui/screens/screen_in_game.h"
#include "ui/screens/screen_level_completed.h"

namespace QuillfenSDK {

namespace {

const HUDVariablesEditor& HudVars() {
    static const HUDVariablesEditor kDefaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->HUD : kDefaults;
}

// A missing registry and a missing screen are both logged and give null. A screen found under the
// key but of another class also gives null, from the dynamic_cast, without a log line.
template <typename T>
T* Registered(const QuillfenSDK::MenuScreensRefs* refs, eMenuScreens screen) {
    const char* key = ToString(screen);
    MenuScreenBase* found = refs ? refs->Find(key) : nullptr;
    if (!found) engine::Log::Error("Can't find {} Menu. Null Ref.", key);
    return dynamic_cast<T*>(found);
}

}  // namespace

void MenuManager::OnEnable() {
    MenuManagerBase::OnEnable();
    GameManagerBase::OnLevelLoaded.Add<&MenuManager::OpenWelcomeScreen>(this);
    GameManagerBase::OnLevelStarted.Add<&MenuManager::OpenInGameScreen>(this);
    GameManagerBase::OnLevelContinue.Add<&MenuManager::OpenInGameScreen>(this);
    GameManagerBase::OnLevelFailedNoContinue.Add<&MenuManager::OpenLoseScreen>(this);
    GameManagerBase::OnLevelFailed.Add<&MenuManager::OpenLoseReviveScreen>(this);
    GameManagerBase::OnLevelCompleted.Add<&MenuManager::OpenWinScreen>(this);
}

// Mirrors OnEnable one for one: a handler added there needs its Remove here, or the event would
// keep calling a disabled manager.
void MenuManager::OnDisable() {
    MenuManagerBase::OnDisable();
    GameManagerBase::OnLevelLoaded.Remove<&MenuManager::OpenWelcomeScreen>(this);
    GameManagerBase::OnLevelStarted.Remove<&MenuManager::OpenInGameScreen>(this);
    GameManagerBase::OnLevelContinue.Remove<&MenuManager::OpenInGameScreen>(this);
    GameManagerBase::OnLevelFailedNoContinue.Remove<&MenuManager::OpenLoseScreen>(this);
    GameManagerBase::OnLevelFailed.Remove<&MenuManager::OpenLoseReviveScreen>(this);
    GameManagerBase::OnLevelCompleted.Remove<&MenuManager::OpenWinScreen>(this);
}

// CloseAll includes the screen about to open, so asking for one that is already showing closes and
// reopens it, and its disable and enable handlers run again.
void MenuManager::OpenNow(eMenuScreens screen) {
    const char* key = ToString(screen);
    CloseAll();
    OpenMenuScreen(key);
}

void MenuManager::OpenAfter(eMenuScreens screen, float seconds) {
    const char* key = ToString(screen);
    // Closing happens now and opening later, so no registered screen shows during the delay unless
    // something else opens one.
    CloseAll();
    // Real time, never cancelled: the screen opens even after a reset in
    // between and then stays until the next opening or reset closes it. The
    // call reaches the manager through its handle, so a manager gone in the
    // meantime opens nothing.
    engine::Ref<MenuManager> self(this);
    engine::TweenManager::Current().DelayedCall(
        seconds,
        [self, key] {
            if (MenuManager* m = self.Get()) m->OpenMenuScreen(key);
        },
        true);
}

void MenuManager::OpenWelcomeScreen() {
    OpenNow(eMenuScreens::Screen_Welcome);
}
void MenuManager::OpenInGameScreen() {
    OpenNow(eMenuScreens::Screen_InGame);
}
void MenuManager::OpenSettingsScreen() {
    OpenNow(eMenuScreens::Screen_Settings);
}
void MenuManager::OpenShopScreen() {
    OpenNow(eMenuScreens::Screen_Shop);
}
// OweReward is called once per win event, before the delay starts. A screen that is not registered
// is passed over silently here; the failed opening logs it later.
void MenuManager::OpenWinScreen() {
    // The screen may be shown again for the same win (opened over, reopened);
    // its reward belongs to the win.
    if (QuillfenSDK::MenuScreensRefs* refs = MenuScreensRefs.Get())
        if (auto* screen = dynamic_cast<Screen_LevelCompleted*>(
                refs->Find(ToString(eMenuScreens::Screen_LevelCompleted))))
            screen->OweReward();
    OpenAfter(eMenuScreens::Screen_LevelCompleted, HudVars().ShowLevelCompleteDelay);
}
void MenuManager::OpenLoseScreen() {
    OpenAfter(eMenuScreens::Screen_LevelFailed, HudVars().ShowLevelFailedDelay);
}
void MenuManager::OpenLoseReviveScreen() {
    OpenAfter(eMenuScreens::Screen_LevelFailedRevive, HudVars().ShowLevelFailedDelay);
}

Screen_InGame* MenuManager::GetInGameScreen() const {
    return Registered<Screen_InGame>(MenuScreensRefs.Get(), eMenuScreens::Screen_InGame);
}
Screen_LevelCompleted* MenuManager::GetLevelCompleteScreen() const {
    return Registered<Screen_LevelCompleted>(MenuScreensRefs.Get(),
                                             eMenuScreens::Screen_LevelCompleted);
}

}  // namespace QuillfenSDK
