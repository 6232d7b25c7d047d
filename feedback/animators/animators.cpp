/*
 * Supplies the concrete animators, which differ in the value they tween. Each puts its start value
 * back in ResetValues once the base has stopped the tween, and builds a new tween in
 * StartAnimation after the base has cleared the old one. Mover and AnchorMover return to the start
 * value before each run; the others begin from the object's present value, unless UIScaler is told
 * to set a scale first.
 */
#include "feedback/animators/animators.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace QuillfenSDK {

namespace {
engine::TweenManager& Tweens() {
    return engine::TweenManager::Current();
}
}  // namespace

// ---- UIScaler --------------------------------------------------------------------

void UIScaler::OnCreate() {
    AnimatorBase::OnCreate();
    // Must be captured before the first ResetValues, which would otherwise write the zero default
    // and shrink the object to nothing.
    m_InitialScale = GetTransform().LocalScale();
}

void UIScaler::ResetValues() {
    AnimatorBase::ResetValues();
    // Written after the base has stopped the tween, so nothing the tween does can follow the
    // restored scale.
    GetTransform().SetLocalScale(m_InitialScale);
}

void UIScaler::StartAnimation() {
    AnimatorBase::StartAnimation();
    // InitialScale is the authored start of a run; m_InitialScale is the captured scale that
    // resets go back to.
    if (SetInitialScaleStart) GetTransform().SetLocalScale(InitialScale);
    engine::Tween t = Tweens().Scale(GetTransform(), FinalScale, Duration);
    // Only this animator passes on UpdateType and UpdateFrameIndependant; the others keep the
    // tween library's defaults.
    Common(t).SetUpdate(UpdateType, UpdateFrameIndependant);
    Started(t);
}

// ---- Mover -----------------------------------------------------------------------

void Mover::OnCreate() {
    AnimatorBase::OnCreate();
    m_InitialPosition = IsLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void Mover::ResetValues() {
    AnimatorBase::ResetValues();
    if (IsLocal)
        GetTransform().SetLocalPosition(m_InitialPosition);
    else
        GetTransform().SetPosition(m_InitialPosition);
}

void Mover::StartAnimation() {
    AnimatorBase::StartAnimation();
    ResetValues();
    engine::Tween t = IsLocal ? Tweens().MoveLocal(GetTransform(), FinalPosition, Duration)
                              : Tweens().Move(GetTransform(), FinalPosition, Duration);
    // With IsRelative, FinalPosition is an offset from the captured position: a start of 2 and a
    // final value of 3 end at 5 on each run, without adding up.
    Started(Common(t));
}

// ---- AnchorMover -----------------------------------------------------------------

bool AnchorMover::Init() {
    // Tried again on each reset and start until the rectangle is found. The position is captured
    // once, so later calls cannot take a moved position for the initial one.
    if (!m_WasInit) {
        m_rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
        if (!m_rectTransform) return false;
        m_InitialPosition = Anchored3D();
        m_WasInit = true;
    }
    // The rectangle may have gone since it was found, so the reference is checked on each call.
    return m_rectTransform.Get() != nullptr;
}

engine::Vector3 AnchorMover::Anchored3D() {
    engine::Vector2 a = m_rectTransform.Get()->AnchoredPosition();
    return {a.x, a.y, GetTransform().LocalPosition().z};
}

void AnchorMover::SetAnchored3D(const engine::Vector3& p) {
    m_rectTransform.Get()->SetAnchoredPosition({p.x, p.y});
    // Read after the anchored position is set, so writing z back keeps the x and y that this
    // produced.
    engine::Vector3 local = GetTransform().LocalPosition();
    if (local.z != p.z) GetTransform().SetLocalPosition({local.x, local.y, p.z});
}

void AnchorMover::OnCreate() {
    AnimatorBase::OnCreate();
    Init();
}

void AnchorMover::ResetValues() {
    AnimatorBase::ResetValues();
    if (Init()) SetAnchored3D(m_InitialPosition);
}

void AnchorMover::StartAnimation() {
    AnimatorBase::StartAnimation();
    ResetValues();
    if (!Init()) return;
    // The tween calls these functions on later frames, so they resolve a Ref each time and do
    // nothing harmful once the animator is gone.
    engine::Ref<AnchorMover> self(this);
    engine::Tween t = Tweens().To(
        [self]() -> engine::Vector3 {
            AnchorMover* m = self.Get();
            return m && m->m_rectTransform ? m->Anchored3D() : engine::Vector3{0, 0, 0};
        },
        [self](const engine::Vector3& v) {
            AnchorMover* m = self.Get();
            if (m && m->m_rectTransform) m->SetAnchored3D(v);
        },
        FinalPosition, Duration);
    // A tween made from a getter and a setter names no object, so the key ties it to this
    // transform.
    t.SetTarget(engine::TweenKey::Of(GetTransform()));
    Started(Common(t));
}

// ---- Rotator ---------------------------------------------------------------------

void Rotator::OnCreate() {
    AnimatorBase::OnCreate();
    SetInitialValues();
}

void Rotator::SetInitialValues() {
    m_InitialRotation = IsLocal ? GetTransform().LocalRotation() : GetTransform().Rotation();
}

void Rotator::ResetValues() {
    AnimatorBase::ResetValues();
    if (IsLocal)
        GetTransform().SetLocalRotation(m_InitialRotation);
    else
        GetTransform().SetRotation(m_InitialRotation);
}

void Rotator::StartAnimation() {
    AnimatorBase::StartAnimation();
    // FinalLocalRotation is an amount to turn by, not an orientation to reach.
    engine::Tween t = IsLocal ? Tweens().RotateByLocal(GetTransform(), FinalLocalRotation, Duration)
                              : Tweens().RotateBy(GetTransform(), FinalLocalRotation, Duration);
    Started(Common(t));
}

// ---- TextBlinker -----------------------------------------------------------------

engine::Text* TextBlinker::Target() const {
    // Text wins when both references are set; the result is null when neither is.
    if (engine::Text* t = Text.Get()) return t;
    return TextTMP.Get();
}

void TextBlinker::OnCreate() {
    AnimatorBase::OnCreate();
    // Initial is authored, not captured, so the text takes that colour as soon as it is created.
    ResetValues();
}

void TextBlinker::ResetValues() {
    AnimatorBase::ResetValues();
    if (engine::Text* t = Target()) t->SetColor(Initial);
}

void TextBlinker::StartAnimation() {
    AnimatorBase::StartAnimation();
    engine::Text* text = Target();
    if (!text) return;
    engine::Tween t = engine::TweenColor(Tweens(), *text, Final, Duration);
    // Passing false leaves IsRelative unused: Final is the colour to reach, not one to add.
    Started(Common(t, false));
}

}  // namespace QuillfenSDK
