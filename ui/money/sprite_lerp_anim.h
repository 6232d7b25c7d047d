#pragma once
// SpriteLerpAnim: an interface sprite that flies onto a target rectangle
// (its place and its size), calling back when it arrives. Every tween is
// tagged with the sprite, so switching it off (back to its pool) stops them
// all without completing them.

#include <functional>

#include "framework/config/coin_anim_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class RectTransform;
}

namespace QuillfenSDK::Animation {

class SpriteLerpAnim : public engine::Component {
  public:
    using Callback = std::function<void(SpriteLerpAnim&)>;

    engine::Ref<engine::RectTransform> rectTransform;

    void OnDisable() override;
    // Takes the original's world position, size and local scale.
    virtual void CopyTarget(engine::RectTransform& i_OriginalTransform);
    virtual void Animate(engine::RectTransform& i_OriginalTransform,
                         engine::RectTransform& i_TargetTransform, const TweenData& i_Data,
                         Callback i_Callback);
    virtual void Animate(engine::RectTransform& i_TargetTransform, const TweenData& i_Data,
                         Callback i_Callback);

  protected:
    engine::RectTransform* Rect();
    void Arrive();
    Callback m_Arrival;
};

}  // namespace QuillfenSDK::Animation
