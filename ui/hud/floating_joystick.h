#pragma once
// FloatingJoystick: the on-screen ring shown while a finger is down, with its
// knob placed at the drag at the moment of the press (so centred).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class RectTransform;
}

class FloatingJoystick : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Vector2 m_Drag{0, 0};
    float m_Radius = 0;

    void OnStart() override { Hide(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown();
    void OnPointerUp() { Hide(); }

  private:
    void Hide();
};
