// Frame timing and fixed steps.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

struct StepCounter : Component {
    int steps = 0;
    float fixedDt = 0;
    void OnFixedUpdate() override {
        ++steps;
        fixedDt = Time::DeltaTime();
    }
};

TEST(TimeTest, FiftyFixedStepsPerRealSecondWhenTheStepFollowsTheTimeScale) {
    for (float scale : {1.0f, 0.5f, 0.01f}) {
        Engine engine;
        auto* counter = engine.GetScene().CreateObject("c")->AddComponent<StepCounter>();
        Time::SetTimeScale(scale);
        Time::SetFixedDeltaTime(scale * 0.02f);
        engine.Run(60);  // one real second at 1/60 s per frame
        EXPECT_EQ(counter->steps, 50) << "time scale " << scale;
        EXPECT_FLOAT_EQ(counter->fixedDt, scale * 0.02f) << "inside a step, the step";
        EXPECT_NEAR(Time::DeltaTime(), scale / 60.0f, 1e-6f) << "outside, the frame";
        EXPECT_NEAR(Time::UnscaledDeltaTime(), 1 / 60.0f, 1e-6f);
    }
}

// What the hero does: re-set the step from inside a step. The running step
// keeps the length the clock advanced by; the new one applies from the next.
struct StepChanger : Component {
    std::vector<float> seen;
    void OnFixedUpdate() override {
        seen.push_back(Time::DeltaTime());
        Time::SetFixedDeltaTime(0.01f);
    }
};

TEST(TimeTest, ChangingTheStepInsideAStepTakesEffectAtTheNext) {
    Engine engine;
    auto* changer = engine.GetScene().CreateObject("c")->AddComponent<StepChanger>();
    std::vector<float> hookSeen;
    engine.AddHook(FramePhase::Physics, [&] { hookSeen.push_back(Time::DeltaTime()); });
    engine.Run(3);  // 0.05 s: one step of 0.02, then steps of 0.01
    ASSERT_GE(changer->seen.size(), 2u);
    EXPECT_FLOAT_EQ(changer->seen[0], 0.02f);
    EXPECT_FLOAT_EQ(hookSeen[0], 0.02f) << "physics steps the length the clock advanced by";
    EXPECT_FLOAT_EQ(changer->seen[1], 0.01f);
    EXPECT_FLOAT_EQ(hookSeen[1], 0.01f);
    EXPECT_EQ(hookSeen.size(), changer->seen.size());
}

TEST(TimeTest, MaximumDeltaClampsLongFrames) {
    Engine engine(std::make_unique<HeadlessClock>(2.0));
    engine.Frame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::RealTime(), 2.0f, 1e-6f);
    EXPECT_NEAR(Time::GameTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST(TimeTest, BadSettingsAreCorrected) {
    Engine engine;
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_GT(Time::FixedDeltaTime(), 0.0f) << "a zero step would never end";
    Time::SetTimeScale(1.0f);
    engine.Frame();  // and the frame still finishes
}

TEST(TimeTest, RealClockPacesToTheTarget) {
    RealClock clock;
    clock.BeginFrame(100);
    double total = 0;
    for (int i = 0; i < 5; ++i)
        total += clock.BeginFrame(100);
    EXPECT_GE(total, 0.05 * 0.95);
}

}  // namespace
