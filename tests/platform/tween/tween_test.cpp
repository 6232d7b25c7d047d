// The tween manager in a running engine: timing, loops, time scale, kills,
// handles, sequences, update modes and targets that go away.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"

using namespace engine;

namespace {

// Runs tweens inside a real engine and checks where their targets stand after a known number of
// frames. The fixture owns an engine, a manager attached to it and one target object; a test
// creates tweens, steps frames or calls ManualUpdate, then reads the target, the handle or
// callback counters. Expected values assume that a frame advances real time by this constant, so
// times are turned into whole frames before stepping. Two tests after the fixture's own build
// their engines themselves, one to end the manager first and one to start afresh for each case.
constexpr float kFrame = 1.0f / 60.0f;

// Members are built in the order declared and destroyed in reverse. The manager takes the engine's
// address and the target comes out of the engine's scene, so the engine has to stay the first
// member.
class TweenTest : public testing::Test {
  protected:
    Engine engine;  // made first, gone last
    TweenManager tweens{&engine};
    Transform& t = engine.GetScene().CreateObject("target")->GetTransform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    // Frames until `seconds` of real time have passed (rounded to frames).
    void Seconds(float seconds) { Frames(int(seconds / kFrame + 0.5f)); }
};

TEST_F(TweenTest, MovesOverItsDurationAndEndsExactlyWithOneCallback) {
    int completed = 0;
    Tween tw =
        tweens.MoveLocal(t, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Seconds(0.5f);
    EXPECT_NEAR(t.LocalPosition().x, 3, 1e-3);
    EXPECT_TRUE(tw.IsActive());
    Seconds(0.6f);
    // 66 frames have run against a duration of 60, so the tween has overshot its time. The
    // comparison is exact because the last step must write the end value itself, not an
    // interpolated one.
    EXPECT_EQ(t.LocalPosition(), Vector3(6, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // A dead handle does nothing, even once its slot is reused.
    Tween other = tweens.MoveLocal(t, {0, 0, 0}, 1.0f);
    // If a handle were matched by slot alone, this call could complete the new tween and raise the
    // callback count.
    tw.Kill(true);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsTakenThen) {
    tweens.MoveLocal(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25f);
    t.SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    Seconds(0.25f);
    EXPECT_NEAR(t.LocalPosition().x, 4, 1e-3);
    Seconds(0.5f);
    // Half a second after the delay the tween is half-way from 4 to 10, which is 7. A start value
    // taken at creation would have given 5.
    EXPECT_NEAR(t.LocalPosition().x, 7, 0.05);
}

// One row of the loop table. The time counts from the creation of the tween, and a loop count of
// -1 means endless.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at;        // seconds
    float expected;  // x; each loop goes 0 -> 1 in 1 s, linear
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    const LoopCase cases[] = {
        {"restart mid second loop", 3, LoopType::Restart, 1.5f, 0.5f},
        {"restart ends at the end", 3, LoopType::Restart, 4, 1},
        {"yoyo second loop goes back", 2, LoopType::Yoyo, 1.25f, 0.75f},
        {"yoyo even count ends at start", 2, LoopType::Yoyo, 3, 0},
        {"yoyo odd count ends at end", 3, LoopType::Yoyo, 4, 1},
        {"incremental builds on", 3, LoopType::Incremental, 2.5f, 2.5f},
        {"incremental ends at count", 3, LoopType::Incremental, 4, 3},
        {"endless yoyo keeps going", -1, LoopType::Yoyo, 10.5f, 0.5f},
    };
    // The cases share one target, so position and tweens are reset for each row. No frame runs
    // between the reset and the new tween, so the previous row's endless or unfinished motion
    // cannot write over the 0 from which the new one starts. In the incremental row, 2.5 s is two
    // finished loops worth 1 each plus half of the third.
    for (const LoopCase& c : cases) {
        t.SetLocalPosition({0, 0, 0});
        tweens.KillAll();
        tweens.MoveLocal(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Seconds(c.at);
        EXPECT_NEAR(t.LocalPosition().x, c.expected, 0.02) << c.name;
    }
}

// Manual mode lets 400 s pass in 40 calls, each spanning ten loops of 1 s. Loop 400 is even and so
// runs forward: 0.25 s later the value is 0.25. One more second lands in loop 401, which runs
// backward, giving 0.75. The same is asked of a lone tween and of a sequence, with a tolerance
// that drift in the accumulated time would break.
TEST_F(TweenTest, EndlessLoopsKeepTheirPlaceOverLongRuns) {
    float v = 0;
    tweens.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateMode::Manual);
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens.MoveLocal(t, {1, 0, 0}, 1).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateMode::Manual);
    for (int i = 0; i < 40; ++i)
        tweens.ManualUpdate(10, 10);  // 400 s: loop 400, on the way out again
    tweens.ManualUpdate(0.25f, 0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-4);
    EXPECT_NEAR(t.LocalPosition().x, 0.25f, 1e-4);
    tweens.ManualUpdate(1, 1);
    EXPECT_NEAR(v, 0.75f, 1e-4);
    EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-4);
}

TEST_F(TweenTest, YoyoRetracesTheEasedCurve) {
    tweens.MoveLocal(t, {1, 0, 0}, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Seconds(0.25f);
    const float forward = t.LocalPosition().x;
    Seconds(1.5f);  // 1.75 s: the way back passes the same point
    EXPECT_NEAR(t.LocalPosition().x, forward, 1e-3);
    EXPECT_NEAR(forward, 0.0625f, 1e-3);
}

TEST_F(TweenTest, SpeedBasedPathTakesItsDurationFromTheLength) {
    t.SetLocalPosition({-3, 0, 0});
    const Vector3 points[] = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
    // With SetSpeedBased the 2.0 is units per second instead of seconds: 6 units of path at speed
    // 2 take 3 s. The checks at 2.9 s and 3.1 s bracket that end.
    Tween path = tweens.PathLocal(t, points, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    Seconds(1.5f);
    EXPECT_NEAR(path.Duration(), 3.0f, 1e-5);
    EXPECT_NEAR(t.LocalPosition().x, 0, 0.02);
    Seconds(1.4f);
    EXPECT_TRUE(path.IsActive());
    Seconds(0.2f);
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(t.LocalPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, SpeedBasedMoveAndBadSpeed) {
    Tween move = tweens.MoveLocal(t, {0, 4, 0}, 2.0f).SetSpeedBased();
    // The length of a move depends on its start value, which is taken when the tween starts, so a
    // frame has to run before the duration is read: 4 units at speed 2 give 2 s.
    Frames(1);
    EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
    LogCapture log;
    // The first move is still running and writes the same position in this frame. The exact result
    // relies on tweens being stepped in the order made, so that this one, which jumps straight to
    // its end, writes last.
    tweens.MoveLocal(t, {0, 8, 0}, 0.0f).SetSpeedBased();
    Frames(1);
    EXPECT_TRUE(log.Contains("speed above 0"));
    EXPECT_EQ(t.LocalPosition(), Vector3(0, 8, 0));
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsInRealTime) {
    Transform& scaled = engine.GetScene().CreateObject("scaled")->GetTransform();
    // At this scale 1.05 s of real time is 0.0105 s of game time. The scaled tween barely moves:
    // out-quad gives about 0.021, under the 0.03 limit below.
    Time::SetTimeScale(0.01f);
    Tween real = tweens.MoveLocal(t, {1, 0, 0}, 1.0f).SetUpdate(true);
    tweens.MoveLocal(scaled, {1, 0, 0}, 1.0f);
    Seconds(1.05f);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(t.LocalPosition().x, 1);
    EXPECT_LT(scaled.LocalPosition().x, 0.03f);
}

TEST_F(TweenTest, TheGlobalDefaultIsReadWhenATweenIsMade) {
    Transform& early = engine.GetScene().CreateObject("early")->GetTransform();
    Time::SetTimeScale(0.01f);
    tweens.MoveLocal(early, {1, 0, 0}, 1.0f);
    // Changing the default must leave the tween already made on game time. The later tween without
    // a setting picks it up, and an explicit false on the third overrides it.
    tweens.SetDefaultIgnoreTimeScale(true);
    tweens.MoveLocal(t, {1, 0, 0}, 1.0f);
    Transform& own = engine.GetScene().CreateObject("own")->GetTransform();
    tweens.MoveLocal(own, {1, 0, 0}, 1.0f).SetUpdate(UpdateMode::Normal, false);
    Seconds(1.05f);
    EXPECT_EQ(t.LocalPosition().x, 1);
    EXPECT_LT(early.LocalPosition().x, 0.03f);
    EXPECT_LT(own.LocalPosition().x, 0.03f);
}

TEST_F(TweenTest, DelayedCallIgnoringTheTimeScaleFiresAfterOneRealSecond) {
    Time::SetTimeScale(0.05f);
    int real = 0, game = 0;
    tweens.DelayedCall(1.0f, [&] { ++real; });
    // DelayedCall ignores the time scale unless told otherwise, so the trailing false is what ties
    // this call to game time. After 6.05 real seconds at scale 0.05 about 0.3 s of game time has
    // passed, still short of 1 s.
    tweens.DelayedCall(
        1.0f, [&] { ++game; }, false);
    Seconds(0.95f);
    EXPECT_EQ(real, 0);
    Seconds(0.1f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    Seconds(5);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCallsBackOnce) {
    int calls = 0;
    Tween a = tweens.Scale(t, 2.0f, 1.0f).OnComplete([&] { ++calls; });
    Seconds(0.2f);
    // Completing writes the end value and runs the callback inside this call, before another
    // frame. The repeated kill below finds a dead handle and must not call back again.
    a.Kill(true);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(calls, 1);
    a.Kill(true);
    Seconds(1);
    EXPECT_EQ(calls, 1);

    Tween b = tweens.Scale(t, 5.0f, 1.0f).OnComplete([&] { ++calls; });
    Seconds(0.2f);
    // A kill without completion leaves the target at whatever it had reached, so the value is
    // recorded just before the kill and compared after the tween would have ended.
    const Vector3 stood = t.LocalScale();
    b.Kill();
    Seconds(1);
    EXPECT_EQ(t.LocalScale(), stood);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillByTargetAndByIdCompletingOrNot) {
    Transform& other = engine.GetScene().CreateObject("other")->GetTransform();
    int calls = 0;
    tweens.MoveLocal(t, {1, 0, 0}, 1).OnComplete([&] { ++calls; });
    tweens.Scale(t, 3.0f, 1).OnComplete([&] { ++calls; });
    Tween keep = tweens.MoveLocal(other, {1, 0, 0}, 1);
    EXPECT_EQ(tweens.KillTarget(t, true), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(keep.IsActive());

    int owner = 0;
    // The address serves purely as an identity; the integer behind it is not read. Both kills by
    // id are without completion, so the count stays at the 2 reached through the target kill.
    tweens.MoveLocal(other, {2, 0, 0}, 1).SetId(TweenKey::Address(&owner));
    tweens.DelayedCall(1, [&] { ++calls; }).SetId(TweenKey::Text("coin"));
    EXPECT_EQ(tweens.CountId(TweenKey::Address(&owner)), 1);
    EXPECT_EQ(tweens.KillId(TweenKey::Address(&owner)), 1);
    EXPECT_EQ(tweens.KillId(TweenKey::Text("coin")), 1);
    Seconds(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tweens.KillId(TweenKey::Text("coin")), 0);
}

TEST_F(TweenTest, EndlessTweenCompletesAtTheEndOfItsLoop) {
    int calls = 0;
    Tween spin = tweens.MoveLocal(t, {1, 0, 0}, 1)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++calls; });
    Seconds(1.5f);  // on the way back
    // An endless tween has no last loop, so completing it ends the loop it is in. At 1.5 s that is
    // the second loop, running backward, whose end is x = 0 and not 1.
    spin.Complete();
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ASecondTransitionStartsFromWhereTheFirstStood) {
    tweens.MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    const float stood = t.LocalPosition().x;
    // Without this kill both tweens would go on writing the same position. The new one starts from
    // about 5, and one frame takes off a sixtieth of that.
    tweens.KillTarget(t);
    tweens.MoveLocal(t, {0, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(t.LocalPosition().x, stood * (1 - kFrame), 1e-3);
}

TEST_F(TweenTest, PunchScaleShakesAndReturnsExactlyToTheStart) {
    t.SetLocalScale({1.3f, 0.7f, 1});
    Tween punch = tweens.PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
    bool moved = false;
    // The punch lasts 12 frames. Eleven are watched for movement, and the two after them carry it
    // past its end, where the scale must match the start exactly.
    for (int i = 0; i < 11; ++i) {
        Frames(1);
        moved = moved || t.LocalScale() != Vector3(1.3f, 0.7f, 1);
    }
    EXPECT_TRUE(moved);
    Frames(2);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(t.LocalScale(), Vector3(1.3f, 0.7f, 1));
}

TEST_F(TweenTest, RotationsTakeTheShortWayAndRotateByGoesBeyond360) {
    t.SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half-way is 0.
    // Interpolating the raw angles would pass through 180.
    tweens.RotateLocal(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_TRUE(math::Approximately(t.LocalRotation(), math::Euler(0, 0, 0), 0.5f));
    Seconds(0.6f);
    EXPECT_TRUE(math::Approximately(t.LocalRotation(), math::Euler(0, 10, 0)));

    t.SetLocalEulerAngles({0, 0, 0});
    // RotateBy keeps the full 720 degrees as its amount. Reduced to a plain end rotation it would
    // equal the start, and nothing would turn.
    tweens.RotateByLocal(t, {0, 720, 0}, 2).SetEase(Ease::Linear);
    Seconds(0.75f);  // 270 degrees into the first of two turns
    EXPECT_TRUE(math::Approximately(t.LocalRotation(), math::Euler(0, 270, 0), 0.5f));
    Seconds(0.5f);  // 450: past one full turn
    EXPECT_TRUE(math::Approximately(t.LocalRotation(), math::Euler(0, 90, 0), 0.5f));
    Seconds(1);
    EXPECT_TRUE(math::Approximately(t.LocalRotation(), math::Euler(0, 0, 0)));
}

TEST_F(TweenTest, RelativeEndAndSnapping) {
    t.SetLocalPosition({1, 1, 1});
    // The end becomes (1, 1, 1) + (2, 0, 0). The snapped move then starts from x = 3, and after
    // 0.3 s the unrounded 2.1 must appear as 2.
    tweens.MoveLocal(t, {2, 0, 0}, 1).SetRelative();
    Seconds(1.1f);
    EXPECT_EQ(t.LocalPosition(), Vector3(3, 1, 1));
    tweens.MoveLocal(t, {0, 1, 1}, 1, true).SetEase(Ease::Linear);
    Seconds(0.3f);
    const Vector3 p = t.LocalPosition();
    EXPECT_EQ(p, Vector3(std::round(p.x), std::round(p.y), std::round(p.z)));
}

TEST_F(TweenTest, GotoJumpsAndPlaysOn) {
    Tween tw = tweens.MoveLocal(t, {2, 0, 0}, 2).SetEase(Ease::Linear).SetDelay(5);
    // The time given to Goto does not include the 5 s delay, and the position is written at once,
    // without a frame in between.
    tw.Goto(1.0f);  // half-way, past the delay
    EXPECT_NEAR(t.LocalPosition().x, 1, 1e-5);
    Seconds(0.5f);
    EXPECT_NEAR(t.LocalPosition().x, 1.5f, 0.02);
    // Passing false holds the tween at that time until Play. From 0.5 s there are 1.5 s left, so 2
    // s are enough to finish.
    tw.Goto(0.5f, false);
    Seconds(1);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-5);
    tw.Play();
    Seconds(2);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, UpdateModesAdvanceAtTheirPlaceInTheFrame) {
    std::vector<float> fixed, manual;
    float f = 0, m = 0, late = 0;
    tweens.To<float>([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateMode::Fixed);
    tweens.To<float>([&] { return m; }, [&](float v) { m = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateMode::Manual);
    tweens.To<float>([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateMode::Late);
    Seconds(0.5f);
    // Frames of 1/60 s and fixed steps of 0.02 s do not line up, so the fixed tween may be up to
    // one step away from the frame time. The manual one stays at 0 until ManualUpdate is called.
    EXPECT_NEAR(f, 0.5f, 0.021f);  // in whole fixed steps of 0.02 s
    EXPECT_NEAR(late, 0.5f, 1e-3);
    EXPECT_EQ(m, 0);
    tweens.ManualUpdate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(m, 0.25f);
}

TEST_F(TweenTest, AnyValueThroughGetterAndSetter) {
    Color c{0, 0, 0, 1};
    Vector2 v{0, 0};
    Quaternion q = math::kIdentity;
    // Getter and setter reach the locals by reference, so the locals have to outlive the stepping
    // of these tweens.
    tweens.To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1);
    tweens.To<Vector2>([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(4, 2), 1);
    tweens.To<Quaternion>([&] { return q; }, [&](Quaternion x) { q = x; }, math::Euler(0, 90, 0),
                          1);
    Seconds(1.1f);
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(v, Vector2(4, 2));
    EXPECT_TRUE(math::Approximately(q, math::Euler(0, 90, 0)));
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensWithoutCallbacks) {
    GameObject* go = engine.GetScene().CreateObject("doomed");
    int calls = 0;
    Tween tw = tweens.MoveLocal(go->GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++calls; });
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Scale(go->GetTransform(), 2.0f, 0.5f))
        .Append(tweens.MoveLocal(t, {1, 0, 0}, 0.5f));
    Frames(3);
    engine.GetScene().DestroyImmediate(go);
    // No frame has run since the object was destroyed, so the handle has to report the loss
    // straight away. The kill with completion that follows must not run the callback either.
    EXPECT_FALSE(tw.IsActive());
    tw.Kill(true);
    // Losing a target differs from killing a child through its handle, which ends the whole
    // sequence. Here the second move keeps its place from 0.5 s to 1 s on the timeline.
    Seconds(1.2f);  // the sequence plays on without its dead child
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));

    // A target destroyed at the end of the frame, mid tween.
    GameObject* later = engine.GetScene().CreateObject("later");
    Tween tw2 = tweens.Scale(later->GetTransform(), 3.0f, 1);
    Frames(2);
    engine.GetScene().Destroy(later);
    Frames(3);
    EXPECT_FALSE(tw2.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, SequencesPlaceTweensOnOneTimeline) {
    std::vector<std::string> order;
    Transform& u = engine.GetScene().CreateObject("u")->GetTransform();
    Sequence seq = tweens.NewSequence();
    // Append places an item after what is there, Join beside the last one and Insert at a given
    // time. The moves fill 0 to 0.5 s and 0.5 to 1 s, with the callback between them at 0.5 s.
    seq.Append(tweens.MoveLocal(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
           order.push_back("first");
       }))
        .Join(tweens.Scale(u, 2.0f, 0.5f))
        .AppendCallback([&] { order.push_back("between"); })
        .Append(tweens.MoveLocal(t, {1, 2, 0}, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, tweens.DelayedCall(0, [&] { order.push_back("inserted"); }));
    seq.OnComplete([&] { order.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Seconds(0.25f);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 0.02);
    EXPECT_NEAR(u.LocalScale().x, 1.75f, 0.05);  // joined: runs alongside, out-quad
    Seconds(0.5f);
    EXPECT_NEAR(t.LocalPosition().y, 1, 0.05);  // the second move started from (1, 0, 0)
    Seconds(0.35f);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 0));
    // The inserted call was added last but comes first, since its time of 0.25 s decides. At 0.5 s
    // the finished move reports before the callback appended after it.
    EXPECT_EQ(order, (std::vector<std::string>{"inserted", "first", "between", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, EndlessYoyoPathSequenceGoesBackAndForth) {
    // start -> origin -> end -> origin -> start ..., speed 2 over 6 units.
    t.SetLocalPosition({-3, 0, 0});
    Sequence seq = tweens.NewSequence();
    const Vector3 points[] = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
    seq.Append(tweens.PathLocal(t, points, 2).SetSpeedBased().SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // The duration is read before a frame has run. The sequence can already know it because the
    // points alone give the length: 6 units at speed 2.
    EXPECT_FLOAT_EQ(seq.Duration(), 3);
    Seconds(3);
    EXPECT_NEAR(t.LocalPosition().x, 3, 0.05);
    Seconds(1.5f);
    EXPECT_NEAR(t.LocalPosition().x, 0, 0.05);
    Seconds(1.5f);
    EXPECT_NEAR(t.LocalPosition().x, -3, 0.05);
    Seconds(0.5f);
    EXPECT_NEAR(t.LocalPosition().x, -2, 0.05);
    // Killing the sequence stops the motion where it stands.
    seq.Kill();
    const Vector3 stood = t.LocalPosition();
    Seconds(1);
    EXPECT_EQ(t.LocalPosition(), stood);
}

TEST_F(TweenTest, KillingByTargetReachesTweensInsideSequences) {
    Sequence spikes = tweens.NewSequence();
    spikes.Append(tweens.MoveLocal(t, {0, 1, 0}, 0.5f))
        .Append(tweens.MoveLocal(t, {0, 0, 0}, 0.25f));
    Tween child = tweens.MoveLocal(t, {0, 5, 0}, 1);
    Sequence holder = tweens.NewSequence();
    holder.Append(child);
    // A sequence counts as one tween for its target, however many children it holds: two moves in
    // the first and one in the second make 2, not 3.
    EXPECT_EQ(tweens.CountTarget(TweenKey::Of(t)), 2);
    EXPECT_EQ(tweens.KillTarget(t), 2);
    EXPECT_FALSE(spikes.IsActive());
    EXPECT_FALSE(child.IsActive());
    // Killing a tween inside a sequence ends the sequence.
    Sequence s = tweens.NewSequence();
    Tween inner = tweens.Scale(t, 2.0f, 1);
    s.Append(inner);
    inner.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillByTargetFindsExactlyTheLiveTweensOfThatTargetAsSlotsComeAndGo) {
    // Slots recycled between targets, a custom tween re-targeted, a target
    // destroyed and its registry slot taken by a newcomer: each kill still
    // reaches its own tweens and only those.
    std::vector<Transform*> targets;
    for (int i = 0; i < 6; ++i)
        targets.push_back(&engine.GetScene().CreateObject("t")->GetTransform());
    for (int round = 0; round < 3; ++round) {
        // Even targets get tweens of 0.02 s, which end within the three frames of a round, while
        // odd ones get 1 s tweens that outlast all rounds. That leaves three live tweens for an
        // odd target and none for an even one.
        for (size_t i = 0; i < targets.size(); ++i)
            tweens.MoveLocal(*targets[i], {1, 0, 0}, i % 2 ? 1.0f : 0.02f);
        Frames(3);  // the short ones end and their slots are reused next round
    }
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(tweens.CountTarget(TweenKey::Of(*targets[i])), i % 2 ? 3 : 0) << i;

    float value = 0;
    Tween custom = tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1)
                       .SetTarget(TweenKey::Of(*targets[0]));
    // The second SetTarget replaces the first. The kill on target 0 must therefore find nothing,
    // and the tween must go with target 2.
    custom.SetTarget(TweenKey::Of(*targets[2]));
    EXPECT_EQ(tweens.KillTarget(*targets[0]), 0);
    EXPECT_EQ(tweens.KillTarget(*targets[1]), 3);
    EXPECT_EQ(tweens.KillTarget(*targets[1]), 0);
    EXPECT_TRUE(custom.IsActive());
    EXPECT_EQ(tweens.KillTarget(*targets[2]), 1);
    EXPECT_FALSE(custom.IsActive());

    GameObject* doomed = &targets[3]->GetGameObject();
    // The key is taken before the object is destroyed, as the transform may not be touched
    // afterwards. It must stay different from the newcomer's key.
    const TweenKey stale = TweenKey::Of(*targets[3]);
    engine.GetScene().DestroyImmediate(doomed);
    Transform& newcomer = engine.GetScene().CreateObject("newcomer")->GetTransform();
    tweens.MoveLocal(newcomer, {2, 0, 0}, 1);
    EXPECT_EQ(tweens.CountTarget(TweenKey::Of(newcomer)), 1);
    EXPECT_EQ(tweens.KillTarget(stale), 3);  // not yet stepped, but found by their old key
    EXPECT_EQ(tweens.KillTarget(newcomer), 1);
    EXPECT_EQ(tweens.KillTarget(*targets[5]), 3);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletingByTargetRunsCallbacksInUpdateOrder) {
    // Free slots are handed out last-freed first, so slot order is not
    // creation order; completion still follows the update lists: every-frame
    // tweens in the order made, then after-frame ones.
    for (int i = 0; i < 4; ++i)
        tweens.MoveLocal(t, {1, 0, 0}, 0.01f);
    Frames(2);
    std::vector<char> order;
    tweens.Scale(t, 2.0f, 1).SetUpdate(UpdateMode::Late).OnComplete([&] { order.push_back('L'); });
    tweens.MoveLocal(t, {1, 0, 0}, 1).OnComplete([&] { order.push_back('a'); });
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Scale(t, 3.0f, 1)).Join(tweens.MoveLocal(t, {0, 1, 0}, 1));
    seq.OnComplete([&] { order.push_back('s'); });
    tweens.MoveLocal(t, {0, 0, 1}, 1).OnComplete([&] {
        order.push_back('b');
        // A kill from inside the kill: only what is still alive (the
        // after-frame tween, without its callback) ends, and the outer kill
        // passes over it.
        EXPECT_EQ(tweens.KillTarget(t), 1);
    });
    // The three completed are the two moves and the sequence. The callback of the last move has
    // already killed the late tween through the nested call, so it is missing from both the count
    // and the order.
    EXPECT_EQ(tweens.KillTarget(t, true), 3);  // the sequence counts once
    EXPECT_EQ(order, (std::vector<char>{'a', 's', 'b'}));
    // Made first this time, the late tween still completes last, because the update lists decide
    // before the order of creation does.
    tweens.Scale(t, 2.0f, 1).SetUpdate(UpdateMode::Late).OnComplete([&] { order.push_back('L'); });
    tweens.MoveLocal(t, {1, 0, 0}, 1).OnComplete([&] { order.push_back('a'); });
    EXPECT_EQ(tweens.KillTarget(t, true), 2);
    EXPECT_EQ(order, (std::vector<char>{'a', 's', 'b', 'a', 'L'}));
}

TEST_F(TweenTest, SequenceRestartLoopsReplayFromTheCapturedStart) {
    int firsts = 0;
    Sequence seq = tweens.NewSequence();
    seq.Append(
           tweens.MoveLocal(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++firsts; }))
        .Append(tweens.MoveLocal(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Restart);
    // 0.25 s into the second loop the first move is half-way again, with y back at 0. Had the
    // replay started from where the target stood, at (1, 1, 0), x would have stayed at 1.
    Seconds(1.25f);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 0.02);
    EXPECT_NEAR(t.LocalPosition().y, 0, 1e-5);
    Seconds(2);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(firsts, 3);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    int chained = 0;
    // The callback kills by its own target while its tween is completing, then starts a new tween
    // on it. The newcomer must survive and run its callback, which adds 1 to the total.
    tweens.MoveLocal(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        tweens.KillTarget(t);
        tweens.MoveLocal(t, {2, 0, 0}, 0.1f).OnComplete([&] { ++chained; });
    });
    // The handle is declared first and captured by reference, because the callback needs the value
    // that is assigned only after DelayedCall returns.
    Tween self{};
    self = tweens.DelayedCall(0.05f, [&] { self.Kill(true); });
    // A caller's std::function passed on, as coin flights do.
    std::function<void(int)> landed = [&](int n) { chained += n; };
    tweens.DelayedCall(0.2f, [landed] { landed(10); });
    Seconds(0.5f);
    EXPECT_EQ(chained, 11);
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, BadSettingsAreReportedAndReplacedBySafeOnes) {
    LogCapture log;
    // Each bad setting is reported, and the chain still goes on with a usable tween. The four
    // errors here plus the bad duration and negative delay below make the six that are counted.
    tweens.MoveLocal(t, {1, 0, 0}, -1).SetEase(77).SetLoops(2, 9).SetUpdate(8, false);
    EXPECT_TRUE(log.Contains("duration"));
    EXPECT_TRUE(log.Contains("ease selector 77"));
    EXPECT_TRUE(log.Contains("loop type 9"));
    EXPECT_TRUE(log.Contains("update mode 8"));
    tweens.MoveLocal(t, {1, 0, 0}, std::nanf("")).SetDelay(-3);
    EXPECT_GE(log.Count(LogLevel::Error), 6u);
    Frames(2);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, PoolIsReusedAndHandlesStayDistinct) {
    std::vector<Tween> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(tweens.MoveLocal(t, {1, 0, 0}, 0.01f));
    Frames(2);
    // The size is taken once the first hundred have ended. A second hundred must fit into the
    // freed slots without growth, while the old handles stay inactive although their slots are in
    // use again.
    const size_t pool = tweens.PoolSize();
    std::vector<Tween> second;
    for (int i = 0; i < 100; ++i)
        second.push_back(tweens.MoveLocal(t, {1, 0, 0}, 1));
    EXPECT_EQ(tweens.PoolSize(), pool);
    for (const Tween& h : first)
        EXPECT_FALSE(h.IsActive());
    for (const Tween& h : second)
        EXPECT_TRUE(h.IsActive());
}

}  // namespace

namespace {

// The manager lives in an inner block, so it is destroyed while the engine still runs. It
// registers itself as the current one on construction and must undo that at its end; the later
// frame would otherwise move the target.
TEST(TweenManagerLifetime, AManagerGoneBeforeItsEngineLeavesNoHookBehind) {
    Engine engine;
    Transform& t = engine.GetScene().CreateObject("t")->GetTransform();
    {
        TweenManager tweens(&engine);
        EXPECT_EQ(&TweenManager::Current(), &tweens);
        tweens.MoveLocal(t, {1, 0, 0}, 1);
        engine.Frame();
    }
    EXPECT_EQ(TweenManager::CurrentOrNull(), nullptr);
    const Vector3 stood = t.LocalPosition();
    engine.Frame();
    EXPECT_EQ(t.LocalPosition(), stood);
}

}  // namespace

// A float tween that has run a few frames takes the plain per-frame path;
// whatever its handle changes after that is honoured from the next frame.
TEST(TweenSettledTest, HandleChangesToARunningValueTweenTakeEffectNextFrame) {
    // A row names a change made through the handle between two frames, and a check that receives
    // the value from just before it, the value two frames later and the handle.
    struct Case {
        const char* name;
        std::function<void(Tween&, GameObject&, Scene&)> change;
        std::function<void(float before, float after, const Tween&)> check;
    };
    const Case cases[] = {
        {"pause", [](Tween& tw, GameObject&, Scene&) { tw.Pause(); },
         [](float before, float after, const Tween&) { EXPECT_EQ(after, before); }},
        {"snapping", [](Tween& tw, GameObject&, Scene&) { tw.SetSnapping(true); },
         [](float, float after, const Tween&) { EXPECT_EQ(after, std::round(after)); }},
        {"goto and hold", [](Tween& tw, GameObject&, Scene&) { tw.Goto(0.5f, false); },
         [](float, float after, const Tween&) { EXPECT_NEAR(after, 5.0f, 1e-4f); }},
        {"target destroyed",
         [](Tween& tw, GameObject& target, Scene& scene) {
             // A tween made from a getter and setter has to be given a target before losing one
             // can end it.
             tw.SetTarget(TweenKey::Of(target));
             scene.Destroy(&target);
         },
         [](float, float, const Tween& tw) { EXPECT_FALSE(tw.IsActive()); }},
        {"ease", [](Tween& tw, GameObject&, Scene&) { tw.SetEase(Ease::InQuad); },
         [](float, float after, const Tween&) {
             // Linear would be past 2.6 by now; the quadratic start is slower.
             EXPECT_LT(after, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Engine and manager are built anew for each row, so a destroyed target or paused tween
        // does not carry over.
        Engine engine;
        TweenManager tweens{&engine};
        GameObject& target = *engine.GetScene().CreateObject("target");
        float value = 0;
        Tween tw = tweens.To<float>([&] { return value; }, [&](float x) { value = x; }, 10.0f, 1.0f)
                       .SetEase(Ease::Linear);
        // Fifteen frames of a linear run to 10 give about 2.5, and two more reach 2.83. Under
        // InQuad the same 17 frames give about 0.8, which is why that row expects less than 1.
        for (int i = 0; i < 15; ++i)
            engine.Frame();
        ASSERT_GT(value, 2.0f);
        const float before = value;
        c.change(tw, target, engine.GetScene());
        for (int i = 0; i < 2; ++i)
            engine.Frame();
        c.check(before, value, tw);
    }
}
