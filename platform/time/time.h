#pragma once
// Time: the engine's clocks, as the game reads and sets them.
//
// Game time advances by the frame's real duration (clamped by the maximum
// delta) times the time scale. Fixed steps catch up with game time in steps
// of FixedDeltaTime; inside a fixed step DeltaTime() is the fixed step and
// GameTime() the fixed-step time. A new time scale or fixed step takes
// effect at the next step.

#include "platform/core/engine_context.h"

namespace engine {

struct TimeState {
    double timeScale = 1.0;
    double deltaTime = 0.0;               // scaled, this frame
    double unscaledDeltaTime = 0.0;       // real (clamped), this frame
    double fixedDeltaTime = 0.02;         // the setting; the next step uses it
    double stepDeltaTime = 0.02;          // game time the running fixed step stands for
    double stepUnscaledDeltaTime = 0.02;  // and the real time it stands for
    double maximumDeltaTime = 1.0 / 3.0;
    double gameTime = 0.0;      // scaled seconds since start
    double fixedTime = 0.0;     // game time of the last fixed step
    double unscaledTime = 0.0;  // real seconds since start (clamped per frame)
    double realTime = 0.0;      // real seconds since start
    long long frameCount = 0;
    long long fixedStepCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the platform allows
    bool inFixedStep = false;
};

class Time {
  public:
    static constexpr double kMinFixedDeltaTime = 0.0001;
    static constexpr double kMaxTimeScale = 100.0;

    static float TimeScale() { return float(S().timeScale); }
    // Negative values become 0 (with an error line); at most kMaxTimeScale.
    static void SetTimeScale(float scale);
    // Inside a fixed step: the length of that step, as the clock advanced by
    // it, even if the step is re-set during it (that takes effect next step).
    static float DeltaTime() { return float(S().inFixedStep ? S().stepDeltaTime : S().deltaTime); }
    static float UnscaledDeltaTime() {
        const TimeState& s = S();
        return float(s.inFixedStep ? s.stepUnscaledDeltaTime : s.unscaledDeltaTime);
    }
    static float FixedDeltaTime() { return float(S().fixedDeltaTime); }
    // Values below kMinFixedDeltaTime are raised to it, so steps always end.
    static void SetFixedDeltaTime(float seconds);
    // The real time a fixed step stands for at the current time scale.
    static float FixedUnscaledDeltaTime() {
        const TimeState& s = S();
        return s.timeScale > 0 ? float(s.fixedDeltaTime / s.timeScale) : 0.0f;
    }
    static float MaximumDeltaTime() { return float(S().maximumDeltaTime); }
    static void SetMaximumDeltaTime(float seconds);
    static float GameTime() { return float(S().inFixedStep ? S().fixedTime : S().gameTime); }
    static double GameTimeD() { return S().inFixedStep ? S().fixedTime : S().gameTime; }
    static float UnscaledTime() { return float(S().unscaledTime); }
    static float RealTime() { return float(S().realTime); }
    static double RealTimeD() { return S().realTime; }
    static long long FrameCount() { return S().frameCount; }
    static int TargetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
    static bool InFixedStep() { return S().inFixedStep; }

    // The state the facade reads: the open context's engine's, or a
    // process default while no engine runs.
    static TimeState& State() { return S(); }

  private:
    static TimeState& S() {
        TimeState* s = EngineContext::Current().time;
        return s ? *s : s_Default;
    }
    static TimeState s_Default;
};

}  // namespace engine
