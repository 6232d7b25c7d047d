#pragma once
// The failed screen without a revive offer: restarting announces the
// restart, then resets the game into the same level.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace engine {
class Button;
}

class Screen_LevelFailed : public QuillfenSDK::MenuScreenBase {
  public:
    engine::Ref<engine::Button> m_TapToRestart;

    void OnEnable() override;
    void OnDisable() override;
    void onClickNoThanks();
};
