#pragma once
// SwitchButton: an on/off switch whose knob slides between two marked places
// and whose background shows one sprite per state. It reacts to no input of
// its own: its owner flips it and stores the setting.

#include "platform/assets/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SwitchButton : public engine::Component {
  public:
    engine::Ref<engine::Image> m_SwitchBG;
    engine::Ref<engine::RectTransform> m_Handle;
    engine::Ref<engine::RectTransform> m_HandlePositionOn;
    engine::Ref<engine::RectTransform> m_HandlePositionOff;
    engine::AssetRef<engine::Sprite> m_SwitchSpriteON;
    engine::AssetRef<engine::Sprite> m_SwitchSpriteOFF;
    bool m_CurrentValue = false;

    bool Value() const { return m_CurrentValue; }
    void SetValue(bool v) { SetState(v); }
    void SetState(bool i_On);
    void Toggle() { SetState(!m_CurrentValue); }
};
