/*
 * Builds a field table for each feedback component, pairing names with member pointers so that the
 * registry can reach the listed settings. Helper templates add the fields a family of types
 * shares, and RegisterFeedbackComponents chains on what a single type adds. AddManager and
 * AddAnimator return the table for that purpose; AddUiTween returns nothing, because both of its
 * types use the same list. Members such as JuiceManager's m_SlowMoTime or BWEffect's material stay
 * out of the tables: they are run-time state which the components set themselves.
 */
#include "feedback/feedback_registration.h"

#include "feedback/animators/animators.h"
#include "feedback/feedback_manager.h"
#include "feedback/haptics/haptic_manager.h"
#include "feedback/juice/juice_manager.h"
#include "feedback/juice/kill_juice.h"
#include "feedback/juice/popup_text.h"
#include "feedback/sound/sound_manager.h"
#include "feedback/tweens/bw_effect.h"
#include "feedback/tweens/spinners.h"
#include "feedback/tweens/tween_prs.h"
#include "feedback/tweens/ui_tween.h"
#include "feedback/tweens/utility_components.h"
#include "feedback/tweens/uv_panner.h"
#include "platform/assets/component_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace QuillfenSDK;

namespace {

// T must derive from Singleton<T>, since the member pointers name that base; SoundManager meets
// this through SoundManagerBase. Every T has its own Singleton<T>, so the list has to be a
// template. The returned table lets the caller go on with the fields of T itself.
template <typename T>
engine::FieldTable<T>& AddManager(engine::ComponentRegistry& r) {
    return r.Add<T>()
        .Field("DontDestroyLoad", &Singleton<T>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<T>::m_IsSingletonLogsEnabled);
}

// The pointers belong to AnimatorBase but go into T's table, so T must derive from AnimatorBase. A
// field added here reaches every animator registered through this helper; one that a single
// animator has belongs in the chain after the call.
template <typename T>
engine::FieldTable<T>& AddAnimator(engine::ComponentRegistry& r) {
    return r.Add<T>()
        .Field("PlayOnEnable", &AnimatorBase::PlayOnEnable)
        .Field("RandomStartTime", &AnimatorBase::RandomStartTime)
        .Field("StartTime", &AnimatorBase::StartTime)
        .Field("UseTweenID", &AnimatorBase::UseTweenID)
        .Field("Id", &AnimatorBase::Id)
        .Field("Duration", &AnimatorBase::Duration)
        .Field("Ease", &AnimatorBase::Ease)
        .Field("IsRelative", &AnimatorBase::IsRelative)
        .Field("UpdateType", &AnimatorBase::UpdateType)
        .Field("UpdateFrameIndependant", &AnimatorBase::UpdateFrameIndependant)
        .Field("LoopCount", &AnimatorBase::LoopCount)
        .Field("LoopType", &AnimatorBase::LoopType);
}

// T is UITween or a type derived from it. The compiler does not tie a string to its member, so
// renaming a member such as Durration leaves the registered name as it was, and the two must be
// kept in step by hand.
template <typename T>
void AddUiTween(engine::ComponentRegistry& r) {
    r.Add<T>()
        .Field("DoOnEnable", &UITween::DoOnEnable)
        .Field("KillOnEnable", &UITween::KillOnEnable)
        .Field("DisableOnComplete", &UITween::DisableOnComplete)
        .Field("OnEnableSetAsLastSibling", &UITween::OnEnableSetAsLastSibling)
        .Field("DoPosition", &UITween::DoPosition)
        .Field("DoScale", &UITween::DoScale)
        .Field("DoColor", &UITween::DoColor)
        .Field("Delay", &UITween::Delay)
        .Field("Durration", &UITween::Durration)
        .Field("Loop", &UITween::Loop)
        .Field("LoopType", &UITween::LoopType)
        .Field("EaseType", &UITween::EaseType)
        .Field("InitialScale", &UITween::InitialScale)
        .Field("TargetScale", &UITween::TargetScale)
        .Field("StartPosition", &UITween::StartPosition)
        .Field("XScreenSize", &UITween::XScreenSize)
        .Field("StartColor", &UITween::StartColor)
        .Field("EndColor", &UITween::EndColor)
        .Field("m_RectTransform", &UITween::m_RectTransform)
        .Field("m_Image", &UITween::m_Image);
}

}  // namespace

void RegisterFeedbackComponents(engine::ComponentRegistry& r) {
    // These members are declared in SoundManagerBase, so the pointers name the base while the
    // table is SoundManager's, the concrete type.
    AddManager<SoundManager>(r)
        .Field("MusicSource", &SoundManagerBase::MusicSource)
        .Field("SFXGameAudioSource", &SoundManagerBase::SFXGameAudioSource)
        .Field("SFXUIAudioSource", &SoundManagerBase::SFXUIAudioSource)
        .Field("SoundEffects", &SoundManagerBase::SoundEffects);
    // Only the shared singleton fields: the time of the last pulse is run-time state and the
    // minimum interval is a compile-time constant.
    AddManager<HapticManager>(r);
    AddManager<FeedbackManager>(r);
    // m_LimitMinimumFixedTime and m_FixedTimeStepMin have an effect only while m_DoPhysicsSlowmo
    // is on, because SlowMoRoutine reads them inside that branch.
    AddManager<JuiceManager>(r)
        .Field("JuiceItemDefinition", &JuiceManager::JuiceItemDefinition)
        .Field("m_DoPhysicsSlowmo", &JuiceManager::m_DoPhysicsSlowmo)
        .Field("m_LimitMinimumFixedTime", &JuiceManager::m_LimitMinimumFixedTime)
        .Field("m_FixedTimeStepMin", &JuiceManager::m_FixedTimeStepMin);
    // The order of m_Texts carries meaning: KillJuice picks an entry by the number of kills in the
    // flight. m_KillMoment must have an entry in JuiceItemDefinition for JuiceIt to play anything.
    r.Add<KillJuice>()
        .Field("m_Enabled", &KillJuice::m_Enabled)
        .Field("m_KillMoment", &KillJuice::m_KillMoment)
        .Field("m_Texts", &KillJuice::m_Texts)
        .Field("m_TextColor", &KillJuice::m_TextColor)
        .Field("m_TextHeight", &KillJuice::m_TextHeight)
        .Field("m_TextRise", &KillJuice::m_TextRise)
        .Field("m_TextDuration", &KillJuice::m_TextDuration);

    AddAnimator<UIScaler>(r)
        .Field("FinalScale", &UIScaler::FinalScale)
        .Field("SetInitialScaleStart", &UIScaler::SetInitialScaleStart)
        .Field("InitialScale", &UIScaler::InitialScale);
    // IsLocal is listed for each type that has it instead of in AddAnimator, since UIScaler and
    // TextBlinker register no such field.
    AddAnimator<Mover>(r)
        .Field("IsLocal", &Mover::IsLocal)
        .Field("FinalPosition", &Mover::FinalPosition);
    AddAnimator<AnchorMover>(r)
        .Field("IsLocal", &AnchorMover::IsLocal)
        .Field("FinalPosition", &AnchorMover::FinalPosition);
    AddAnimator<Rotator>(r)
        .Field("IsLocal", &Rotator::IsLocal)
        .Field("FinalLocalRotation", &Rotator::FinalLocalRotation);
    AddAnimator<TextBlinker>(r)
        .Field("Initial", &TextBlinker::Initial)
        .Field("Final", &TextBlinker::Final)
        .Field("Text", &TextBlinker::Text)
        .Field("TextTMP", &TextBlinker::TextTMP);

    // Both types get identical names, so a field added to AddUiTween appears on both.
    AddUiTween<UITween>(r);
    AddUiTween<UITweenV2>(r);
    // TweenPRS has a list of its own, although several names match those of AddUiTween. A change
    // there does not reach it, and the names differ in places: Loops here, Loop there.
    r.Add<TweenPRS>()
        .Field("DoOnEnable", &TweenPRS::DoOnEnable)
        .Field("DoPosition", &TweenPRS::DoPosition)
        .Field("DoRotation", &TweenPRS::DoRotation)
        .Field("DoScale", &TweenPRS::DoScale)
        .Field("Durration", &TweenPRS::Durration)
        .Field("TargetPosition", &TweenPRS::TargetPosition)
        .Field("TargetEuler", &TweenPRS::TargetEuler)
        .Field("StartScale", &TweenPRS::StartScale)
        .Field("TargetScale", &TweenPRS::TargetScale)
        .Field("DisableOnComplete", &TweenPRS::DisableOnComplete)
        .Field("Loops", &TweenPRS::Loops)
        .Field("LoopType", &TweenPRS::LoopType)
        .Field("EaseType", &TweenPRS::EaseType)
        .Field("Delay", &TweenPRS::Delay)
        .Field("m_AbsolutePosition", &TweenPRS::m_AbsolutePosition);
    // The axis is not normalised before use, so its length counts as speed: (0, 2, 0) at 45 turns
    // as fast as (0, 1, 0) at 90.
    r.Add<SimpleRotator>()
        .Field("m_Axis", &SimpleRotator::m_Axis)
        .Field("m_Speed", &SimpleRotator::m_Speed);
    r.Add<SimpleRotatorV2>()
        .Field("Speed", &SimpleRotatorV2::Speed)
        .Field("RotationVector", &SimpleRotatorV2::RotationVector);
    // The running offset is not registered; OnUpdate accumulates it from AnimationDir times
    // AnimationSpeed.
    r.Add<UVPannerPerformance>()
        .Field("Material", &UVPannerPerformance::Material)
        .Field("TextureName", &UVPannerPerformance::TextureName)
        .Field("AnimationSpeed", &UVPannerPerformance::AnimationSpeed)
        .Field("AnimationDir", &UVPannerPerformance::AnimationDir);
    r.Add<UVPanner>()
        .Field("AnimationSpeed", &UVPanner::AnimationSpeed)
        .Field("UVPanDirection", &UVPanner::UVPanDirection)
        .Field("UVScale", &UVPanner::UVScale)
        .Field("MeshFilter", &UVPanner::MeshFilter);
    r.Add<FadeSprite>()
        .Field("m_FadingTime", &FadeSprite::m_FadingTime)
        .Field("m_Sprite", &FadeSprite::m_Sprite);
    r.Add<Extentions::Destroyer>().Field("m_Delay", &Extentions::Destroyer::m_Delay);
    // This type and the next have empty tables: the registry knows them, but they offer no
    // settings.
    r.Add<Extentions::LookToCamera>();
    r.Add<Extentions::GridPositionHelper>();
    // m_PoolType has to name the pool that holds the object, because Requeue returns it there.
    r.Add<PopupText>()
        .Field("m_PoolType", &PopupText::m_PoolType)
        .Field("m_TextMesh", &PopupText::m_TextMesh)
        .Field("m_HasImage", &PopupText::m_HasImage)
        .Field("m_Image", &PopupText::m_Image);
    // The shader name is read in OnEnable, so a later change shows only after the next enabling.
    r.Add<BWEffect>().Field("m_Shader", &BWEffect::m_Shader);
}
