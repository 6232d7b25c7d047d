#pragma once
// AnimatorBase: a restartable one-tween animator that designers drop on an
// object: it plays between a captured initial value and an authored final
// one, can loop and start part-way, and returns to its initial value at
// every level reset and every enabling. Subclasses: UIScaler, Mover,
// AnchorMover, Rotator, TextBlinker.

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace QuillfenSDK {

class AnimatorBase : public engine::Component {
  public:
    static constexpr int k_NoId = -9999;

    bool m_IsPlaying = false;
    engine::Tween Tween;
    bool PlayOnEnable = false;
    bool RandomStartTime = false;
    float StartTime = 0;  // fraction of Duration; used only strictly between 0 and 1
    bool UseTweenID = false;
    int Id = k_NoId;
    float Duration = 1;
    int Ease = 1;  // linear
    bool IsRelative = false;
    int UpdateType = 0;
    bool UpdateFrameIndependant = false;
    int LoopCount = 0;  // -1: endless
    int LoopType = 0;

    void OnCreate() override;
    void OnStart() override;
    virtual void SetRestartAction() {}
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnGameReset();
    virtual void ResetValues();
    virtual void StartAnimation();
    virtual void StopAnimation();

  protected:
    AnimatorBase() = default;
    AnimatorBase(const AnimatorBase&) = default;
    // Keeps the tween and jumps it part-way when StartTime asks for it.
    void Started(engine::Tween tween);
    // Ease, relative and loops, as every subclass's tween takes them.
    engine::Tween& Common(engine::Tween& tween, bool relative = true);
};

}  // namespace QuillfenSDK
