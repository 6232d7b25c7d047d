#pragma once
// The welcome screen: shown after every level load; a tap on its big
// invitation, or an action button, starts the level.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace QuillfenSDK {
class ExtendedButton;
}

class Screen_Welcome : public QuillfenSDK::MenuScreenBase {
  public:
    engine::Ref<QuillfenSDK::ExtendedButton> m_TapToStartButton;

    void OnEnable() override;
    void OnDisable() override;
    void OnTapToStart();
    void InputManager_OnActionButtonUp();
};
