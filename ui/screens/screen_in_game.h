#pragma once
// The in-game screen: shown while a level is played; its tutorial panel
// only on the first level. A restart button, when the scene places one,
// starts the level afresh at any moment of play: whatever strands a level
// (a hero wedged where it cannot aim, an enemy out of reach), the player
// always has a way on.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace engine {
class Button;
}

class Screen_InGame : public QuillfenSDK::MenuScreenBase {
  public:
    // The tutorial panel; any component on the panel's object will do.
    engine::Ref<engine::Component> m_Tutorial;
    // Optional: restarts the level being played.
    engine::Ref<engine::Button> m_Restart;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClickRestart();
};
