#pragma once
// The level-completed screen: the first tap on continue (or an action-button
// release) resets the game into the next level; later taps do nothing. It
// also pays the level's coin reward, flying from its spawn rectangle to the
// HUD's money counter, once per completion however often it is shown.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace engine {
class RectTransform;
}
namespace QuillfenSDK {
class ExtendedButton;
}

class Screen_LevelCompleted : public QuillfenSDK::MenuScreenBase {
  public:
    engine::Ref<QuillfenSDK::ExtendedButton> m_ContinueButton;
    bool m_CanClickButtons = false;
    // Coins paid for each completion (0: none), flying from here when the
    // screen is next shown.
    int m_RewardCoins = 0;
    engine::Ref<engine::RectTransform> m_RewardSpawn;
    // Run-time state: a completion whose reward is not paid yet.
    bool m_RewardOwed = false;

    // Called once per completion, before the screen opens for it.
    void OweReward() { m_RewardOwed = true; }
    void OnEnable() override;
    void OnDisable() override;
    void onNoThanksClick();
    void InputManager_OnActionButtonUp();
    void OnAnimationFinished();
};
