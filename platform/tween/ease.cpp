/*
 * Turns an ease selector and a normalised time into a progress value. Curve holds the formulas in
 * one switch; CurveOf makes one function per selector from it, and MakeCurves lays their addresses
 * out in a constant table indexed by the selector's integer value. ResolveEase checks the selector
 * and picks from that table, and EvaluateEase goes through it, so both give the same result. No
 * state is kept between calls: the caller passes the parameters with each one.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas with the factor 7.5625 = 2.75 * 2.75, so the first reaches 1 at t = 1 / 2.75.
// Each later one is centred on its span and lifted to meet 1 at its edges: at t = 2 / 2.75 the
// second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic phase shift: with amplitude a (at least 1) the curve
// starts its swing so that it passes 0 and 1 exactly at the ends.
void ElasticShape(const EaseParams& p, float defaultPeriod, float& a, float& period, float& s) {
    period = p.period > 0 ? p.period : defaultPeriod;
    a = p.amplitude;
    // asin(1 / a) has no real value for a between 0 and 1, so a is raised to 1. A quarter period
    // is what the other branch gives at a = 1, since asin(1) is half of pi.
    if (a < 1) {
        a = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / a);
    }
}

float FlashCurve(Ease ease, float t, const EaseParams& p) {
    // The default overshoot of 1.70158 rounds to 2, so a flash curve with untouched parameters
    // flashes twice and ends back at 0.
    const int n = std::max(1, int(std::lround(p.overshoot)));
    const float weight = std::clamp(p.period, -1.0f, 1.0f);
    // Which flash t falls in (1-based) and how far through it.
    int k = std::clamp(int(std::ceil(t * float(n))), 1, n);
    // With n = 3 and t = 0.5, t * n is 1.5, so k is 2 and s is 0.5. A t on a boundary belongs to
    // the flash that ends there; t = 0 is clamped into flash 1.
    float s = std::clamp(t * float(n) - float(k - 1), 0.0f, 1.0f);
    float shaped = s;
    switch (ease) {
        case Ease::InFlash:
            shaped = s * s;
            break;
        case Ease::OutFlash:
            shaped = s * (2 - s);
            break;
        case Ease::InOutFlash:
            shaped = s < 0.5f ? 2 * s * s : 1 - (-2 * s + 2) * (-2 * s + 2) / 2;
            break;
        default:
            break;
    }
    float v = (k % 2 == 1) ? shaped : 1 - shaped;
    const float end = (n % 2 == 1) ? 1.0f : 0.0f;
    // With n = 3 and weight 0.5, flash 2 falls only to 1 + (0 - 1) * 0.5 = 0.5. The first flash
    // has exponent 0 and stays full even at weight 1.
    if (weight > 0) return end + (v - end) * std::pow(1 - weight, float(k - 1));
    // Here the last flash has exponent 0: with n = 3 and weight -0.5 the first one peaks at 0.25.
    if (weight < 0) return v * std::pow(1 + weight, float(n - k));
    return v;
}

// The curves' one definition. Inlined with a constant curve into each entry
// of the table below, so a resolved ease runs its own formula and nothing else.
inline float Curve(Ease ease, float t, const EaseParams& p) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // The in-out curves double t and shape each half apart: t = 0.75 becomes 1.5, then
            // 0.5, and gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
            if ((t *= 2) < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            if ((t *= 2) < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            if ((t *= 2) < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            if ((t *= 2) < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // The power is still about 0.001 at t = 0, so the exact start needs its own case.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == 1) return 1;
            if ((t *= 2) < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc:
            return -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InOutCirc:
            if ((t *= 2) < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
        case Ease::InElastic: {
            // The damped sine leaves a small remainder at the far end, so both ends are returned
            // exactly.
            if (t == 0 || t == 1) return t;
            float a, period, s;
            ElasticShape(p, 0.3f, a, period, s);
            t -= 1;
            return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            float a, period, s;
            ElasticShape(p, 0.3f, a, period, s);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            float a, period, s;
            ElasticShape(p, 0.3f * 1.5f, a, period, s);
            t = t * 2 - 1;
            if (t < 0)
                return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
            return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
        }
        case Ease::InBack: {
            const float s = p.overshoot;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = p.overshoot;
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the swing. Raising 1.70158 to
            // about 2.595 doubles the dip to about 0.2, so the halved curve again overshoots by
            // about 10 %.
            const float s = p.overshoot * 1.525f;
            if ((t *= 2) < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1 - OutBounce(1 - 2 * t)) * 0.5f;
            return OutBounce(2 * t - 1) * 0.5f + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, p);
    }
    return t;
}

template <int E>
float CurveOf(float t, const EaseParams& p) {
    return Curve(Ease(E), t, p);
}

template <int... E>
constexpr std::array<EaseFunction, kEaseCount> MakeCurves(std::integer_sequence<int, E...>) {
    // The pack runs 0, 1, 2 and so on, which puts each curve at its own selector's index;
    // kEaseCount must grow with the enum.
    return {&CurveOf<E>...};
}

constexpr std::array<EaseFunction, kEaseCount> kCurves =
    MakeCurves(std::make_integer_sequence<int, kEaseCount>{});

}  // namespace

EaseFunction ResolveEase(Ease ease) {
    // Table entry 0 would run linear, so Unset is swapped for the default before the lookup. The
    // range check keeps the index inside the table.
    if (!IsValidEase(int(ease)) || ease == Ease::Unset) ease = kDefaultEase;
    return kCurves[size_t(ease)];
}

float EvaluateEase(Ease ease, float t, const EaseParams& p) {
    return ResolveEase(ease)(t, p);
}

const char* EaseName(Ease ease) {
    // The order must follow Ease's integer values; a name left off the end would leave a null
    // pointer there.
    static const char* const kNames[kEaseCount] = {
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
    return IsValidEase(int(ease)) ? kNames[int(ease)] : "Invalid";
}

}  // namespace engine
