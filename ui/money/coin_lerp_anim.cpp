/*
 * Plays a coin flight as a chain of tweens: resize, move by an offset, resize again, then hand
 * over to the base class for the flight to the target. Animate keeps the data, target and callback
 * in members because the later stages run after it has returned. The tweens carry this component's
 * key, so the base OnDisable, which kills by that key, also breaks the chain wherever it stands.
 */
#include "ui/money/coin_lerp_anim.h"

#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace QuillfenSDK::Animation {

void CoinLerpAnim::Animate(engine::RectTransform& i_OriginalTransform,
                           engine::RectTransform& i_TargetTransform,
                           const CoinLerpAnimData& i_LerpData, Callback i_Callback) {
    // Placed on the original first, since the stages start from the coin's current size and
    // position.
    CopyTarget(i_OriginalTransform);
    Animate(i_TargetTransform, i_LerpData, std::move(i_Callback));
}

void CoinLerpAnim::Animate(engine::RectTransform& i_TargetTransform,
                           const CoinLerpAnimData& i_LerpData, Callback i_Callback) {
    m_LerpData = i_LerpData;
    m_TargetTransform = &i_TargetTransform;
    m_Callback = std::move(i_Callback);
    Swell();
}

// Each stage starts the next when it completes; the stages hold only a
// handle to the coin, so a coin gone meanwhile ends the chain.
void CoinLerpAnim::Swell() {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    float a = m_LerpData.InitialSizeDeltaAmount;
    engine::Ref<CoinLerpAnim> self(this);
    // The amount is the final side length, not an increment: 80 ends as an 80 by 80 square.
    engine::TweenSize(engine::TweenManager::Current(), *rect, {a, a},
                      m_LerpData.InitialSizeDeltaDuration)
        .SetEase(m_LerpData.InitialSizeDeltaEase)
        .SetId(engine::TweenKey::Of(*this))
        .OnComplete([self] {
            if (CoinLerpAnim* c = self.Get()) c->Hop();
        });
}

void CoinLerpAnim::Hop() {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    // Relative to where the coin sits when the hop begins: from (10, 20) an offset of (0, 50)
    // leads to (10, 70).
    engine::Vector2 to = rect->AnchoredPosition() +
                         engine::Vector2{m_LerpData.MoveOffset.x, m_LerpData.MoveOffset.y};
    engine::Ref<CoinLerpAnim> self(this);
    engine::TweenAnchorPos(engine::TweenManager::Current(), *rect, to, m_LerpData.MoveDuration)
        .SetEase(m_LerpData.MoveEase)
        .SetId(engine::TweenKey::Of(*this))
        .OnComplete([self] {
            if (CoinLerpAnim* c = self.Get()) c->Shrink();
        });
}

void CoinLerpAnim::Shrink() {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    float a = m_LerpData.FinalSizeDeltaAmount;
    engine::Ref<CoinLerpAnim> self(this);
    engine::TweenSize(engine::TweenManager::Current(), *rect, {a, a},
                      m_LerpData.FinalSizeDeltaDuration)
        .SetEase(m_LerpData.FinalSizeDeltaEase)
        .SetId(engine::TweenKey::Of(*this))
        .OnComplete([self] {
            if (CoinLerpAnim* c = self.Get()) c->Fly();
        });
}

void CoinLerpAnim::Fly() {
    engine::RectTransform* target = m_TargetTransform.Get();
    // A target gone during the earlier stages ends the sequence here, and the callback is not run.
    if (!target) return;
    SpriteLerpAnim::Animate(*target, m_LerpData.FinalAnimData, m_Callback);
}

}  // namespace QuillfenSDK::Animation
