/*
 * Moves and resizes a sprite onto a target with two parallel tweens of equal duration and ease.
 * Animate keeps the callback in m_Arrival, and only the move's completion calls Arrive, so one
 * flight reports once. Both tweens share the component's key, by which OnDisable kills them; a
 * killed flight does not call back.
 */
#include "ui/money/sprite_lerp_anim.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace QuillfenSDK::Animation {

engine::RectTransform* SpriteLerpAnim::Rect() {
    // Looked up on first use and kept, unless the handle is already set; callers still check the
    // result for null.
    if (rectTransform.IsNull())
        rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    return rectTransform.Get();
}

void SpriteLerpAnim::Arrive() {
    // The callback may hand this sprite back to its pool, which clears nothing
    // here but may start the next flight: run a copy.
    Callback arrival = m_Arrival;
    if (arrival) arrival(*this);
}

void SpriteLerpAnim::OnDisable() {
    // With no tween manager there is nothing to kill.
    if (engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull())
        tweens->KillId(engine::TweenKey::Of(*this), false);
}

void SpriteLerpAnim::CopyTarget(engine::RectTransform& i_OriginalTransform) {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    GetTransform().SetPosition(i_OriginalTransform.GetTransform().Position());
    rect->SetSizeDelta(i_OriginalTransform.SizeDelta());
    GetTransform().SetLocalScale(i_OriginalTransform.GetTransform().LocalScale());
}

void SpriteLerpAnim::Animate(engine::RectTransform& i_OriginalTransform,
                             engine::RectTransform& i_TargetTransform, const TweenData& i_Data,
                             Callback i_Callback) {
    CopyTarget(i_OriginalTransform);
    Animate(i_TargetTransform, i_Data, std::move(i_Callback));
}

void SpriteLerpAnim::Animate(engine::RectTransform& i_TargetTransform, const TweenData& i_Data,
                             Callback i_Callback) {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // The target is read once, at the start: if it moves or resizes later, the flight does not
    // follow.
    const engine::Vector3 scale = i_TargetTransform.GetTransform().LocalScale();
    const engine::Vector2 size = i_TargetTransform.SizeDelta();
    m_Arrival = std::move(i_Callback);
    engine::Ref<SpriteLerpAnim> self(this);
    tweens.Move(GetTransform(), i_TargetTransform.GetTransform().Position(), i_Data.Duration)
        .SetEase(i_Data.Ease)
        .SetId(engine::TweenKey::Of(*this))
        .OnComplete([self] {
            if (SpriteLerpAnim* s = self.Get()) s->Arrive();
        });
    // The sprite's own scale is not tweened, so the target's scale is folded into the size: 100 by
    // 40 at scale 0.5 becomes 50 by 20.
    engine::TweenSize(tweens, *rect, {size.x * scale.x, size.y * scale.y}, i_Data.Duration)
        .SetEase(i_Data.Ease)
        .SetId(engine::TweenKey::Of(*this));
}

}  // namespace QuillfenSDK::Animation
