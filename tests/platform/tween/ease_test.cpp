// Every ease selector against the closed forms of the standard curves,
// written independently of the engine's (parametric) formulation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/tween/ease.h"

using namespace engine;

namespace {

// Checks the engine's easing functions against expected values worked out here in double
// precision. StandardCurves pairs selectors with closed-form lambdas, and one test samples both
// sides at fixed points and compares them within a small tolerance. The remaining tests cover what
// those formulas leave out: fallback for bad selectors, clamping of time, the elastic parameters
// and the flash curves, whose expected values are listed by hand in a table.
constexpr double kPi = 3.14159265358979323846;

// Four parabolas that meet at height 1. Since n1 is d1 squared, x = 1/d1 gives exactly 1 from the
// first piece, and the second gives 0.25 + 0.75 there, so it does not matter which side of the
// strict comparison a boundary falls on. The added constants are the low points of the later
// bounces.
double OutBounce(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

struct Curve {
    Ease ease;
    std::function<double(double)> f;
};

// The lambdas leave this function inside the returned vector, so they capture the local constants
// by value; a reference capture would dangle. c3 is c1 + 1 so that the InBack cubic ends at c3 -
// c1 = 1.
std::vector<Curve> StandardCurves() {
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    using std::pow, std::sin, std::cos, std::sqrt;
    return {
        {Ease::Linear, [](double x) { return x; }},
        {Ease::InSine, [](double x) { return 1 - cos(x * kPi / 2); }},
        {Ease::OutSine, [](double x) { return sin(x * kPi / 2); }},
        {Ease::InOutSine, [](double x) { return -(cos(kPi * x) - 1) / 2; }},
        {Ease::InQuad, [](double x) { return x * x; }},
        {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, [](double x) { return x < .5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, [](double x) { return x * x * x; }},
        {Ease::OutCubic, [](double x) { return 1 - pow(1 - x, 3); }},
        {Ease::InOutCubic,
         [](double x) { return x < .5 ? 4 * pow(x, 3) : 1 - pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, [](double x) { return pow(x, 4); }},
        {Ease::OutQuart, [](double x) { return 1 - pow(1 - x, 4); }},
        {Ease::InOutQuart,
         [](double x) { return x < .5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, [](double x) { return pow(x, 5); }},
        {Ease::OutQuint, [](double x) { return 1 - pow(1 - x, 5); }},
        {Ease::InOutQuint,
         [](double x) { return x < .5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2; }},
        {Ease::InExpo, [](double x) { return x == 0 ? 0 : pow(2, 10 * x - 10); }},
        {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - pow(2, -10 * x); }},
        {Ease::InOutExpo,
         [](double x) {
             // The exponential never reaches its ends by itself: at x = 0 the lower branch would
             // give 2^-10 / 2, about 0.0005, which is far outside the test's 2e-5 tolerance.
             if (x == 0 || x == 1) return x;
             return x < .5 ? pow(2, 20 * x - 10) / 2 : (2 - pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::InCirc, [](double x) { return 1 - sqrt(1 - x * x); }},
        {Ease::OutCirc, [](double x) { return sqrt(1 - pow(x - 1, 2)); }},
        {Ease::InOutCirc,
         [](double x) {
             return x < .5 ? (1 - sqrt(1 - pow(2 * x, 2))) / 2
                           : (sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        {Ease::InElastic,
         [c4](double x) {
             if (x == 0 || x == 1) return x;
             return -pow(2, 10 * x - 10) * sin((x * 10 - 10.75) * c4);
         }},
        {Ease::OutElastic,
         [c4](double x) {
             // At x = 1 the formula alone leaves 2^-10 * sin(9.25 * c4), about 0.0005 too much, so
             // the end points are returned directly.
             if (x == 0 || x == 1) return x;
             return pow(2, -10 * x) * sin((x * 10 - 0.75) * c4) + 1;
         }},
        {Ease::InOutElastic,
         [c5](double x) {
             if (x == 0 || x == 1) return x;
             return x < .5 ? -(pow(2, 20 * x - 10) * sin((20 * x - 11.125) * c5)) / 2
                           : (pow(2, -20 * x + 10) * sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
        {Ease::InBack, [=](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::OutBack, [=](double x) { return 1 + c3 * pow(x - 1, 3) + c1 * pow(x - 1, 2); }},
        {Ease::InOutBack,
         [=](double x) {
             // Both branches give 0.5 at x = 0.5: the first is (c2 + 1 - c2) / 2, the second (-1 +
             // 2) / 2.
             return x < .5 ? (pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                           : (pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InBounce, [](double x) { return 1 - OutBounce(1 - x); }},
        {Ease::OutBounce, [](double x) { return OutBounce(x); }},
        {Ease::InOutBounce,
         [](double x) {
             // Each half is a bounce squeezed to half size. For x = 0.25 this is (1 -
             // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
             return x < .5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
         }},
    };
}

TEST(Ease, StandardCurvesMatchTheClosedForms) {
    // 0, 0.5 and 1 are included because the special cases and the joins between branches lie
    // there.
    const double points[] = {0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1};
    for (const Curve& c : StandardCurves())
        for (double x : points)
            EXPECT_NEAR(EvaluateEase(c.ease, float(x)), c.f(x), 2e-5)
                << EaseName(c.ease) << " at " << x;
}

TEST(Ease, UnsetAndOutOfRangeSelectorsEvaluateAsTheDefault) {
    for (float x : {0.2f, 0.5f, 0.8f}) {
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, x), EvaluateEase(kDefaultEase, x));
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(99), x), EvaluateEase(kDefaultEase, x));
    }
    EXPECT_FALSE(IsValidEase(36));
    EXPECT_FALSE(IsValidEase(-1));
    EXPECT_STREQ(EaseName(Ease::InOutFlash), "InOutFlash");
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    // OutBack shows the clamp clearly, because its cubic runs far off outside the range: unclamped
    // it would give about -13.8 at -1 and 5.4 at 2.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, -1), 0);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, 2), 1);
}

TEST(Ease, ElasticAmplitudeAndPeriodChangeTheCurve) {
    // Amplitude below 1 counts as 1; a longer period swings less often.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.3f, {1.70158f, 0.5f, 0}),
                    EvaluateEase(Ease::OutElastic, 0.3f));
    // The period has to differ from the 0.3 built into the closed form (c4 is 2 * pi / 3 on a time
    // scaled by 10), which is what a period of 0 stands for in the check above.
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, {1.70158f, 1, 0.6f}),
              EvaluateEase(Ease::OutElastic, 0.3f));
}

// The flash count travels in the first ease parameter, the place where the elastic test passes
// 1.70158. The second parameter is held at 1 for all cases.
struct FlashCase {
    Ease ease;
    float flashes, period, t, expected;
};

TEST(Ease, FlashCurvesBlinkBetweenStartAndEnd) {
    // With period 0 the time is cut into as many equal legs as there are flashes, rising and
    // falling in turn. Two flashes at t = 0.75 are half-way down the second leg, hence 0.5.
    const FlashCase cases[] = {
        {Ease::Flash, 1, 0, 0.3f, 0.3f},  // one flash: straight to the end
        {Ease::Flash, 2, 0, 0.5f, 1},     // out and back
        {Ease::Flash, 2, 0, 0.75f, 0.5f},
        {Ease::Flash, 2, 0, 1, 0},  // an even count ends at the start
        {Ease::Flash, 3, 0, 1.0f / 3, 1},
        {Ease::Flash, 3, 0, 2.0f / 3, 0},
        {Ease::Flash, 3, 0, 1, 1},  // an odd count ends at the end
        {Ease::InFlash, 1, 0, 0.5f, 0.25f},
        {Ease::OutFlash, 1, 0, 0.5f, 0.75f},
        {Ease::InOutFlash, 1, 0, 0.25f, 0.125f},
        {Ease::InFlash, 2, 0, 0.75f, 0.75f},  // falling half: 1 - 0.5^2
        // Positive period: later flashes stay nearer the end value.
        {Ease::Flash, 3, 0.5f, 1.0f / 3, 1},
        {Ease::Flash, 3, 0.5f, 2.0f / 3, 0.5f},
        {Ease::Flash, 3, 0.5f, 1, 1},
        // Negative period: earlier flashes are the smaller ones.
        {Ease::Flash, 3, -0.5f, 1.0f / 3, 0.25f},
        {Ease::Flash, 3, -0.5f, 0, 0},
        {Ease::Flash, 3, -0.5f, 1, 1},
    };
    for (const FlashCase& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, {c.flashes, 1, c.period}), c.expected, 1e-5)
            << EaseName(c.ease) << " flashes " << c.flashes << " period " << c.period << " at "
            << c.t;
}

}  // namespace
