#pragma once
// HapticsToggleButton: flips the stored vibration setting on each click and
// shows the on or the off decoration (and, if asked, a coloured background).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class HapticsToggleButton : public engine::Component {
  public:
    engine::Ref<engine::Button> m_HapticsButton;
    engine::Ref<engine::GameObject> m_HapticsON;
    engine::Ref<engine::GameObject> m_HapticsOFF;
    bool m_ColorBackground = false;
    engine::Ref<engine::Image> m_Background;
    engine::Color m_BackgroundOn{0, 1, 0, 1};
    engine::Color m_BackgroundOff{1, 0, 0, 1};

    void OnEnable() override;
    void OnDisable() override;
    void UpdateVisuals();
    void ToggleHaptics();
};
