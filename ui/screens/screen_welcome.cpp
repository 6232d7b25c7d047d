/*
 * Starts the level from the button or from either edge of the action button, listening only while
 * shown.
 */
#include "ui/screens/screen_welcome.h"

#include "framework/game_manager/game_manager.h"
#include "input/input_manager.h"
#include "ui/buttons/extended_button.h"

using namespace QuillfenSDK;

void Screen_Welcome::OnEnable() {
    MenuScreenBase::OnEnable();
    if (ExtendedButton* b = m_TapToStartButton.Get())
        b->OnClick().Add<&Screen_Welcome::OnTapToStart>(this);
    InputManager::OnActionButtonUp.Add<&Screen_Welcome::InputManager_OnActionButtonUp>(this);
    // The press shares the release's handler, so a press starts at once, while a button already
    // held when the screen opens starts on release.
    InputManager::OnActionButtonDown.Add<&Screen_Welcome::InputManager_OnActionButtonUp>(this);
}

void Screen_Welcome::OnDisable() {
    MenuScreenBase::OnDisable();
    if (ExtendedButton* b = m_TapToStartButton.Get()) b->OnClick().RemoveAll(this);
    // These events are static and outlast the showing; a hook left behind would call StartGame
    // during play.
    InputManager::OnActionButtonUp.Remove<&Screen_Welcome::InputManager_OnActionButtonUp>(this);
    InputManager::OnActionButtonDown.Remove<&Screen_Welcome::InputManager_OnActionButtonUp>(this);
}

void Screen_Welcome::OnTapToStart() {
    GameManager::Instance()->StartGame();
}

void Screen_Welcome::InputManager_OnActionButtonUp() {
    GameManager::Instance()->StartGame();
}
