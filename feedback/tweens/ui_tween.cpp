/*
 * Puts the element at its start values when enabled, then tweens position, scale and colour to
 * their targets, as the Do flags select. Creation has to come first, because it finds the rect
 * transform and image and records the resting position where a slide ends. The tweens share one
 * settings helper, whose completion callback can switch the object off.
 */
#include "feedback/tweens/ui_tween.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

void UITween::OnCreate() {
    // Here the base class replaces both references with the object's own components, even when
    // they were authored. UITweenV2 looks one up only where the reference is empty.
    if (!KeepsAuthoredTargets() || !m_RectTransform)
        m_RectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    if (!KeepsAuthoredTargets() || !m_Image)
        m_Image = GetGameObject().GetComponent<engine::Image>();
    if (m_RectTransform) m_InitialPosition = Anchored3D();
}

// Dereferences m_RectTransform without a test, so callers check it first.
engine::Vector3 UITween::Anchored3D() const {
    engine::RectTransform* rect = m_RectTransform.Get();
    engine::Vector2 a = rect->AnchoredPosition();
    return {a.x, a.y, rect->GetTransform().LocalPosition().z};
}

void UITween::SetAnchored3D(const engine::Vector3& p) const {
    engine::RectTransform* rect = m_RectTransform.Get();
    rect->SetAnchoredPosition({p.x, p.y});
    // Read after the anchored position is set, so that writing z puts back the x and y which that
    // call produced.
    engine::Vector3 local = rect->GetTransform().LocalPosition();
    if (local.z != p.z) rect->GetTransform().SetLocalPosition({local.x, local.y, p.z});
}

void UITween::OnEnable() {
    engine::Transform& t = GetTransform();
    if (OnEnableSetAsLastSibling) t.SetAsLastSibling();
    // Has to run before the new tweens start, or it would kill them too.
    if (KillOnEnable) engine::TweenManager::Current().KillTarget(t, false);
    if (!DoOnEnable) return;
    if (DoPosition) TweenMove();
    if (DoScale) TweenScaleToOne();
    if (DoColor) TweenColor();
}

void UITween::OnDisable() {
    if (engine::RectTransform* rect = m_RectTransform.Get())
        engine::TweenManager::Current().KillTarget(rect->GetTransform(), false);
}

engine::Tween& UITween::Settings(engine::Tween& t) {
    engine::Ref<UITween> self(this);
    t.SetLoops(Loop, LoopType).SetEase(EaseType).SetDelay(Delay).OnComplete([self] {
        if (UITween* u = self.Get()) u->OnTweenComplete();
    });
    return t;
}

engine::Tween UITween::TweenMove() {
    if (!m_RectTransform) return {};
    engine::Vector2 screen = engine::ScreenPixelSize();
    // With a 1000-pixel-wide screen, StartPosition.x of -1 and a resting x of 20, the slide starts
    // at -980 and ends at 20.
    SetAnchored3D({StartPosition.x * screen.x + m_InitialPosition.x,
                   StartPosition.y * screen.y + m_InitialPosition.y, m_InitialPosition.z});
    engine::Ref<UITween> self(this);
    engine::Tween t = engine::TweenManager::Current().To(
        [self]() -> engine::Vector3 {
            UITween* u = self.Get();
            return u && u->m_RectTransform ? u->Anchored3D() : engine::Vector3{0, 0, 0};
        },
        [self](const engine::Vector3& v) {
            UITween* u = self.Get();
            if (u && u->m_RectTransform) u->SetAnchored3D(v);
        },
        m_InitialPosition, Durration);
    // A tween built from a getter and setter names no object itself; this key ties it to the
    // transform that OnDisable passes to KillTarget.
    t.SetTarget(engine::TweenKey::Of(m_RectTransform.Get()->GetTransform()));
    return Settings(t);
}

engine::Tween UITween::TweenScaleToOne() {
    engine::Transform& target =
        m_RectTransform ? m_RectTransform.Get()->GetTransform() : GetTransform();
    target.SetLocalScale(InitialScale);
    engine::Tween t = engine::TweenManager::Current().Scale(target, TargetScale, Durration);
    return Settings(t);
}

engine::Tween UITween::TweenColor() {
    engine::Image* image = m_Image.Get();
    if (!image) return {};
    image->SetColor(StartColor);
    engine::Tween t =
        engine::TweenColor(engine::TweenManager::Current(), *image, EndColor, Durration);
    return Settings(t);
}

void UITween::OnTweenComplete() {
    if (DisableOnComplete) GetGameObject().SetActive(false);
}

engine::Tween UITweenV2::TweenMove() {
    // Stops a held sequence before the base class moves the element to its start place.
    if (m_Sequence.IsActive()) m_Sequence.Kill(false);
    return UITween::TweenMove();
}
