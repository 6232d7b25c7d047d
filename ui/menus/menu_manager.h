#pragma once
// MenuManager: the game's screens on the level events. Exactly one screen is
// shown at a time; the result screens open after a real-time delay so the
// slowed game time at a level's end does not stretch it.

#include "ui/menus/e_menu_screens.h"
#include "ui/menus/menu_manager_base.h"

class Screen_InGame;
class Screen_LevelCompleted;

namespace QuillfenSDK {

class MenuManager : public MenuManagerBase {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void OpenWelcomeScreen();
    void OpenInGameScreen();
    void OpenSettingsScreen();
    void OpenShopScreen();
    void OpenWinScreen();
    void OpenLoseScreen();
    void OpenLoseReviveScreen();

    // Null (and an error) when the registry lacks the screen.
    Screen_InGame* GetInGameScreen() const;
    Screen_LevelCompleted* GetLevelCompleteScreen() const;

  private:
    void OpenNow(eMenuScreens screen);
    void OpenAfter(eMenuScreens screen, float seconds);
};

}  // namespace QuillfenSDK
