#pragma once
// CoinLerpAnim: the pooled reward coin. It swells where it appears, hops,
// shrinks, then flies onto its target and calls back.

#include "ui/money/sprite_lerp_anim.h"

namespace QuillfenSDK::Animation {

class CoinLerpAnim : public SpriteLerpAnim {
  public:
    CoinLerpAnimData m_LerpData;
    engine::Ref<engine::RectTransform> m_TargetTransform;
    Callback m_Callback;

    CoinLerpAnim() = default;
    // Copied only through the field table: authored fields are carried, a
    // flight in progress is not.
    CoinLerpAnim(const CoinLerpAnim&) = delete;

    using SpriteLerpAnim::Animate;
    void Animate(engine::RectTransform& i_OriginalTransform,
                 engine::RectTransform& i_TargetTransform, const CoinLerpAnimData& i_LerpData,
                 Callback i_Callback);
    void Animate(engine::RectTransform& i_TargetTransform, const CoinLerpAnimData& i_LerpData,
                 Callback i_Callback);

  private:
    void Swell();
    void Hop();
    void Shrink();
    void Fly();
};

}  // namespace QuillfenSDK::Animation
