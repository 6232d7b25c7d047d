#pragma once
// The in-game screen: shown while a level is played; its tutorial panel
// only on the first level.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

class Screen_InGame : public QuillfenSDK::MenuScreenBase {
  public:
    // The tutorial panel; any component on the panel's object will do.
    engine::Ref<engine::Component> m_Tutorial;

    void OnEnable() override;
    void OnDisable() override { MenuScreenBase::OnDisable(); }
};
