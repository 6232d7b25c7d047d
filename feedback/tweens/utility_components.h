#pragma once
// Small utility components placed in authored data: a sprite fade-out, a
// timed or event-driven removal, a face-the-camera turn and a grid marker.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SpriteRenderer;
}

// On every enabling: fades its sprite out over m_FadingTime, then switches
// the object off. The alpha starts at 255 (far above opaque on the 0..1
// scale), so the sprite stays fully opaque until near the end of the fade.
class FadeSprite : public engine::Component {
  public:
    float m_FadingTime = 0;
    engine::Ref<engine::SpriteRenderer> m_Sprite;
    void OnEnable() override;
};

namespace QuillfenSDK::Extentions {

// With m_Delay > 0, removes its object that many game seconds after it
// starts; DestroyGO and DisableGO are for authored events.
class Destroyer : public engine::Component {
  public:
    float m_Delay = -1;
    void OnStart() override;
    void DestroyGO();
    void DisableGO();
};

// Turns its forward axis along the level ground towards the game's camera.
class LookToCamera : public engine::Component {
  public:
    void OnLateUpdate() override;
};

// Marks a grid cell for the level tools; no behaviour.
class GridPositionHelper : public engine::Component {};

}  // namespace QuillfenSDK::Extentions
