// The juice manager: a dip sets and restores the time scale in real time, a
// new dip replaces the running one, the physics step follows with its
// floor, and each moment plays only what it is configured for.

#include "feedback/juice/juice_manager.h"
#include "tests/feedback/feedback_fixture.h"

using namespace feedbacktest;
using QuillfenSDK::JuiceData;
using QuillfenSDK::JuiceManager;

namespace {

// Gives the juice manager one entry per moment, triggers it with JuiceIt and reads the global time
// scale, physics step or haptic pulses. Dip builds an entry that does slow motion only, with a
// flat curve holding one scale for the given seconds. The first reading after JuiceIt comes
// without a frame between, so a dip has to take hold within the call. Time scale and physics step
// are static, so each test runs its dips to the end, which also brings back full speed.
JuiceData Dip(float value, float seconds, float delay = 0) {
    JuiceData j;
    j.DoSlowMo = true;
    j.SlowMoData.SlowMoDurration = seconds;
    j.SlowMoData.Delay = delay;
    j.SlowMoData.SlowMoCurve = engine::AnimationCurve::Flat(0, 1, value);
    return j;
}

class JuiceTest : public FeedbackFixture {
  protected:
    // The extra frame lets the manager start before a test triggers anything.
    JuiceManager* Juice() {
        JuiceManager* j = Make<JuiceManager>("Juice");
        engine.Frame();
        return j;
    }
};

TEST_F(JuiceTest, ADipHoldsItsCurveForItsRealTimeThenRestoresFullSpeed) {
    JuiceManager* juice = Juice();
    juice->JuiceItemDefinition[eJuice::Lose] = Dip(0.25f, 0.5f);
    juice->JuiceIt(eJuice::Lose);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f) << "counted in real time, not stretched";
    // 0.6 s of real time is past the 0.5 s dip. Counted in game time at a scale of 0.25, the dip
    // would last 2 s and still be running.
    Seconds(0.2f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(juice->m_SlowMoRoutine.IsRunning());
}

TEST_F(JuiceTest, ANewDipStopsTheRunningOneAndStartsItsCurveAfresh) {
    JuiceManager* juice = Juice();
    JuiceData ramp = Dip(0, 1.0f);
    // Replaces the flat curve with a ramp from 0.2 to 1, so the time scale tells how far the dip
    // has come: about 0.6 after half of its second.
    ramp.SlowMoData.SlowMoCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
    juice->JuiceItemDefinition[eJuice::Win] = ramp;
    juice->JuiceIt(eJuice::Win);
    Seconds(0.5f);
    float midway = engine::Time::TimeScale();
    EXPECT_GT(midway, 0.5f);
    juice->JuiceIt(eJuice::Win);
    // Back at the start of the ramp. A call ignored while a dip runs would leave about 0.6 here.
    EXPECT_NEAR(engine::Time::TimeScale(), 0.2f, 1e-4f);
    Seconds(1.1f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(JuiceTest, PhysicsSlowMotionShortensTheStepDownToItsFloor) {
    struct Case {
        bool limit;
        float step;
    };
    // A scale of 0.25 shortens the 0.02 s step to 0.005 s. With the limit on, it stops at the
    // floor of 0.01 s.
    for (Case c : {Case{true, 0.01f}, Case{false, 0.005f}}) {
        // The normal step is set before the manager starts, and the end of the dip has to return
        // to it.
        engine::Time::SetFixedDeltaTime(0.02f);
        JuiceManager* juice = Juice();
        juice->m_DoPhysicsSlowmo = true;
        juice->m_LimitMinimumFixedTime = c.limit;
        juice->JuiceItemDefinition[eJuice::Lose] = Dip(0.25f, 0.3f);
        juice->JuiceIt(eJuice::Lose);
        EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), c.step);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        engine.GetScene().DestroyImmediate(&juice->GetGameObject());
    }
}

TEST_F(JuiceTest, EachMomentPlaysWhatItIsConfiguredForAndNothingElse) {
    JuiceManager* juice = Juice();
    JuiceData shakeOnly;
    shakeOnly.DoShake = true;
    JuiceData buzz;
    buzz.DoHaptics = true;
    buzz.HapticType = engine::HapticKind::Success;
    juice->JuiceItemDefinition[eJuice::Move] = shakeOnly;
    juice->JuiceItemDefinition[eJuice::Win] = buzz;
    // Recording begins before the first moment, so a pulse from the shake-only entry would be
    // caught too.
    engine::HapticCapture pulses;
    juice->JuiceIt(eJuice::Move);
    juice->JuiceIt(eJuice::CheerleaderJoin);  // not configured: ignored
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(pulses.Pulses().empty());
    Seconds(0.5f);
    juice->JuiceIt(eJuice::Win);
    // Stops the test unless there is exactly one pulse, because the next line reads the first
    // element.
    ASSERT_EQ(pulses.Pulses().size(), 1u);
    EXPECT_EQ(pulses.Pulses()[0].kind, engine::HapticKind::Success);
}

}  // namespace
