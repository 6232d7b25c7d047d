#pragma once
// The failed screen shown when the hero dies: restart resets the game into
// the same level (no restart announcement); the revive offer is shown but
// nothing in the game continues a failed level yet.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace QuillfenSDK {
class ExtendedButton;
}

class Screen_LevelFailedRevive : public QuillfenSDK::MenuScreenBase {
  public:
    engine::Ref<QuillfenSDK::ExtendedButton> m_TapToRestartButton;
    engine::Ref<QuillfenSDK::ExtendedButton> m_ReviveButton;

    void OnEnable() override;
    void OnDisable() override;
    void onClickNoThanks();
    void onClickRevive() {}
};
