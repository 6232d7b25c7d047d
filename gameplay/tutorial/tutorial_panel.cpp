/*
 * Drives the tutorial prompts from three static events, subscribed for as long as the component is
 * enabled. The handlers ask the game manager whether the tutorial pause is on and the panel keeps
 * no state of its own, so one press or release has different results inside and outside the pause.
 * Text changes go through Say, which also restarts the label's animation; the Show helpers switch
 * whole objects on or off and skip empty handles.
 */
#include "gameplay/tutorial/tutorial_panel.h"

#include "framework/game_manager/game_manager.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"

using QuillfenSDK::GameManager;
using QuillfenSDK::InputManager;

void TutorialPanel::OnEnable() {
    InputManager::OnPointerDown.Add<&TutorialPanel::InputManager_OnPointerDown>(this);
    InputManager::OnPointerUp.Add<&TutorialPanel::InputManager_OnPointerUp>(this);
    GameManager::OnTutorialTrigger.Add<&TutorialPanel::GameManager_OnTutorialTrigger>(this);
    ShowCursor(true);
    ShowLabel(true);
    Say(kHoldAndDrag);
}

void TutorialPanel::OnDisable() {
    InputManager::OnPointerDown.Remove<&TutorialPanel::InputManager_OnPointerDown>(this);
    InputManager::OnPointerUp.Remove<&TutorialPanel::InputManager_OnPointerUp>(this);
    GameManager::OnTutorialTrigger.Remove<&TutorialPanel::GameManager_OnTutorialTrigger>(this);
}

bool TutorialPanel::IsPaused() {
    const GameManager* game = GameManager::Instance();
    return game && game->IsPaused;
}

void TutorialPanel::GameManager_OnTutorialTrigger() {
    // The same event ends the pause; that one changes nothing here.
    if (!IsPaused()) return;
    ShowCursor(true);
    ShowLabel(true);
    Say(kTapAgain);
}

void TutorialPanel::InputManager_OnPointerDown() {
    if (IsPaused()) {
        ShowCursor(false);
        ShowLabel(true);
        Say(kAimAtEnemy);
        // Must come after the IsPaused test above: once the pause has ended, this press would
        // count as an ordinary one. The release that follows it then finds no pause and hides the
        // label.
        GameManager::Instance()->UndoTutorialPause();
    } else {
        Say(kRelease);
    }
}

void TutorialPanel::InputManager_OnPointerUp() {
    if (IsPaused()) return;
    ShowCursor(false);
    ShowLabel(false);
}

void TutorialPanel::Say(std::string_view prompt) {
    engine::Text* label = m_Text.Get();
    if (!label) return;
    label->SetText(prompt);
    engine::Transform& t = label->GetTransform();
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    // Killed before the scale is reset, so that a punch still running cannot write its own scale
    // over it. Without a tween manager the text still changes, just with no punch.
    if (tweens) tweens->KillTarget(t);
    // A punch stopped part-way would leave the label at its size of the
    // moment; each prompt starts from the authored size.
    t.SetLocalScale({1, 1, 1});
    if (tweens) tweens->PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
}

void TutorialPanel::ShowCursor(bool shown) {
    if (engine::GameObject* cursor = m_Cursor.Get()) cursor->SetActive(shown);
}

void TutorialPanel::ShowLabel(bool shown) {
    if (engine::Text* label = m_Text.Get()) label->GetGameObject().SetActive(shown);
}
