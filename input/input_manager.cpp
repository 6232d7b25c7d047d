/*
 * Polls the controller buttons once the base class has updated the drag, and turns them into
 * static events while the game is in play.
 */
#include "input/input_manager.h"

#include "framework/game_manager/game_manager.h"
#include "platform/input/input.h"

namespace QuillfenSDK {

void InputManager::OnEnable() {
    InputManagerBase::OnEnable();
}

void InputManager::OnUpdate() {
    InputManagerBase::OnUpdate();
    if (GameManager::Instance()->GameState() != eGameState::Playing) return;
    bool released = false, pressed = false;
    for (int code : kActionButtons) {
        // Buttons are merged, so two released in one frame raise one event. If one is released as
        // another is pressed, listeners hear the release first.
        released = released || engine::Input::GetKeyUp(code);
        pressed = pressed || engine::Input::GetKeyDown(code);
    }
    if (released) {
        ActionButtonUp();
        IsUsingGamePad = true;
    }
    if (pressed) {
        ActionButtonDown();
        IsUsingGamePad = true;
    }
}

void InputManager::ActionButtonDown() {
    OnActionButtonDown.Raise();
}

void InputManager::ActionButtonUp() {
    OnActionButtonUp.Raise();
}

}  // namespace QuillfenSDK
