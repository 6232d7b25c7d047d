#pragma once
// TutorialPanel: the tutorial level's prompts and pointing cursor. What it
// shows follows the player's presses and releases and the game manager's
// tutorial pause:
//
//   enabled (level start)        cursor shown    "Hold and drag to aim"
//   press, not paused            unchanged       " Release to Shoot"
//   release, not paused          hidden          hidden
//   pause starts (volume)        shown           "Tap again to change direction"
//   press during the pause       hidden          "Aim towards the red enemy"
//
// The press during the pause also ends it. A release during the pause
// leaves everything on screen.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TutorialPanel : public engine::Component {
  public:
    static constexpr std::string_view kHoldAndDrag = "Hold and drag to aim";
    static constexpr std::string_view kRelease = " Release to Shoot";
    static constexpr std::string_view kTapAgain = "Tap again to change direction";
    static constexpr std::string_view kAimAtEnemy = "Aim towards the red enemy";

    // The prompt label and the cursor beside it.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::GameObject> m_Cursor;

    void OnEnable() override;
    void OnDisable() override;

    void InputManager_OnPointerDown();
    void InputManager_OnPointerUp();
    void GameManager_OnTutorialTrigger();

  private:
    void Say(std::string_view prompt);
    void ShowCursor(bool shown);
    void ShowLabel(bool shown);
    static bool IsPaused();
};
