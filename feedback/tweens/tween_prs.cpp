/*
 * Starts separate position, rotation and scale tweens on the object's own transform, passing each
 * through one helper that applies the same loops, delay, ease and completion callback. Disabling
 * the component kills tweens by that same transform.
 */
#include "feedback/tweens/tween_prs.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

void TweenPRS::OnEnable() {
    if (DoOnEnable) TweenIt();
}

void TweenPRS::OnDisable() {
    engine::TweenManager::Current().KillTarget(GetTransform(), false);
}

void TweenPRS::TweenIt() {
    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::Transform& t = GetTransform();
    engine::Ref<TweenPRS> self(this);
    auto settings = [&](engine::Tween tween) {
        // Unset keeps the library's default ease.
        if (EaseType != 0) tween.SetEase(EaseType);
        tween.SetLoops(Loops, LoopType).SetDelay(Delay).OnComplete([self] {
            if (TweenPRS* p = self.Get()) p->OnComplete();
        });
    };
    if (DoPosition) {
        m_InitialPosition = t.LocalPosition();
        // From (1, 0, 0) with TargetPosition (0, 2, 0) the object jumps to (1, 2, 0), or to (0, 2,
        // 0) when absolute; both glide back to (1, 0, 0), which is why the position is read first.
        t.SetLocalPosition(m_AbsolutePosition ? TargetPosition
                                              : m_InitialPosition + TargetPosition);
        settings(tweens.MoveLocal(t, m_InitialPosition, Durration));
    }
    if (DoRotation) {
        m_InitialEuler = t.LocalEulerAngles();
        settings(tweens.RotateByLocal(t, TargetEuler, Durration));
    }
    if (DoScale) {
        m_InitialScale = t.LocalScale();
        t.SetLocalScale(StartScale);
        settings(tweens.Scale(t, TargetScale, Durration));
    }
}

void TweenPRS::OnComplete() {
    if (DisableOnComplete) GetGameObject().SetActive(false);
}
