#pragma once
// Screen_Debug: the debug overlay among the menu screens. The menu manager
// never opens it; authored data shows it (HideOnReset false). It shows its
// layout grid while the debug configuration asks for one.

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace engine {
class GameObject;
}

class Screen_Debug : public QuillfenSDK::MenuScreenBase {
  public:
    engine::Ref<engine::GameObject> m_Grid;

    void OnEnable() override;
    void OnDisable() override { MenuScreenBase::OnDisable(); }
};
