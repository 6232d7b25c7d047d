#pragma once
// Easing curves: the standard Penner set plus four flash curves, selected by
// the integer values authored data stores (0 = unset ... 35 = in-out flash).
//
// Every curve maps normalised time t in [0, 1] to progress, with f(0) = 0
// and f(1) = 1 (flash curves with an even flash count end at 0, see below).
// Back and elastic curves leave [0, 1] on the way, by design.
//
// Parameters (EaseParams):
//   overshoot  back curves: how far they swing past the ends (1.70158 is the
//              classic 10 % overshoot). Flash curves: the number of flashes,
//              rounded, at least 1.
//   amplitude  elastic curves: peak height; values below 1 count as 1.
//   period     elastic curves: oscillation period as a fraction of the
//              duration; 0 picks 0.3 (0.45 for in-out). Flash curves: how the
//              flashes are weighted, in [-1, 1] (below).
//
// Flash curves blink between the start (0) and the end (1) N times: flash k
// (1-based) rises from 0 to 1 when k is odd and falls back from 1 to 0 when
// it is even, so an odd N ends at the end value and an even N back at the
// start. Within a flash the progress is linear (Flash), quadratic-in
// (InFlash), quadratic-out (OutFlash) or quadratic-in-out (InOutFlash).
// Weighting with period P, where e is where the curve ends (1 or 0) and v
// the unweighted value: P > 0 shrinks later flashes, v' = e + (v - e) *
// (1 - P)^(k - 1); P < 0 shrinks earlier ones, v' = v * (1 + P)^(N - k).
// Both keep f(0) = 0 and f(1) = e exactly; P = 0 leaves every flash full.

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};
inline constexpr int kEaseCount = 36;

// The curve tweens use when none is set (and what Unset evaluates as).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

struct EaseParams {
    float overshoot = 1.70158f;
    float amplitude = 1.0f;
    float period = 0.0f;
};

// Whether an authored selector names a curve (0..35).
constexpr bool IsValidEase(int selector) {
    return selector >= 0 && selector < kEaseCount;
}

// Progress at normalised time t (clamped to [0, 1]). An invalid selector
// evaluates as the default curve; callers that read authored data check
// IsValidEase first so they can report it.
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

// The same curve as a function of its own, looked up once so that a tween
// that runs every frame calls its formula directly.
using EaseFunction = float (*)(float t, const EaseParams& params);
EaseFunction ResolveEase(Ease ease);

// "OutQuad", "InOutFlash", ... ("Invalid" for a value outside the list).
const char* EaseName(Ease ease);

}  // namespace engine
