/*
 * Runs the shared life of a one-tween animator. Enabling and level resets go through ResetValues;
 * a subclass's StartAnimation calls the base first, then builds its tween and passes it through
 * Common and Started.
 */
#include "feedback/animators/animator_base.h"

#include "framework/game_manager/game_manager_base.h"
#include "platform/math/random.h"

namespace QuillfenSDK {

void AnimatorBase::OnCreate() {
    if (RandomStartTime) StartTime = engine::Random::Range(0.0f, 1.0f);
}

void AnimatorBase::OnStart() {
    SetRestartAction();
}

void AnimatorBase::OnEnable() {
    GameManagerBase::OnLevelReset.Add<&AnimatorBase::OnGameReset>(this);
    // Comes before StartAnimation because it stops the tween and would end a fresh run.
    ResetValues();
    if (PlayOnEnable) StartAnimation();
}

void AnimatorBase::OnDisable() {
    GameManagerBase::OnLevelReset.Remove<&AnimatorBase::OnGameReset>(this);
    StopAnimation();
}

void AnimatorBase::OnGameReset() {
    ResetValues();
}

void AnimatorBase::ResetValues() {
    StopAnimation();
}

void AnimatorBase::StartAnimation() {
    if (Tween.IsActive()) Tween.Kill(true);
    m_IsPlaying = true;
}

void AnimatorBase::StopAnimation() {
    m_IsPlaying = false;
    if (Tween.IsActive()) Tween.Kill(true);
}

engine::Tween& AnimatorBase::Common(engine::Tween& tween, bool relative) {
    tween.SetEase(Ease);
    if (relative) tween.SetRelative(IsRelative);
    tween.SetLoops(LoopCount, LoopType);
    return tween;
}

void AnimatorBase::Started(engine::Tween tween) {
    Tween = tween;
    // A StartTime of 0.25 with a Duration of 2 jumps to 0.5; 0 and 1 play from the beginning.
    if (StartTime > 0 && StartTime < 1) Tween.Goto(StartTime * Duration, true);
}

}  // namespace QuillfenSDK
