// Routines and delayed calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/routines/routine.h"

using namespace engine;

namespace {

// Drives routines and delayed calls through an engine that is stepped frame by frame. The tests
// start work on the fixture's component, advance with Run or Frame, then read what was left
// behind: log entries, resume times, counters or flags. A routine runs up to its first wait inside
// StartRoutine, before any frame, so the first entries are there at once.
struct Waiter : Component {
    std::vector<std::string> log;
    // -1 marks a wait that has not ended, so a routine that never resumes fails the time checks.
    double gameDone = -1, realDone = -1;

    Routine WaitGame(float s) {
        log.push_back("game-begin");
        co_await WaitForSeconds(s);
        gameDone = Time::RealTimeD();
        log.push_back("game-end");
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        realDone = Time::RealTimeD();
    }
    Routine Inner() {
        log.push_back("inner");
        co_await NextFrame();
        log.push_back("inner-done");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer-after-inner");
        co_await WaitForEndOfFrame();
        log.push_back("end-of-frame");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Created from the scene, so engine must be declared first; the object belongs to the scene,
    // not to the fixture.
    Waiter* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    Time::SetTimeScale(0.5f);
    w->StartRoutine(w->WaitGame(1.0f));
    w->StartRoutine(w->WaitReal(1.0f));
    EXPECT_EQ(w->log, (std::vector<std::string>{"game-begin"})) << "first step runs at once";
    engine.Run(150);
    // At half scale one game second takes two real seconds, or 120 frames of 1/60 s, so 150 frames
    // cover both waits. The tolerance is one frame because a wait can only end on a frame.
    EXPECT_NEAR(w->realDone, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(w->gameDone, 2.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, NestedRoutinesAndFramePoints) {
    auto h = w->StartRoutine(w->Outer());
    EXPECT_EQ(w->log, (std::vector<std::string>{"inner"}));
    EXPECT_TRUE(h.IsRunning());
    engine.Frame();
    // A single frame ends the inner wait, resumes the outer routine and then reaches its
    // end-of-frame wait.
    EXPECT_EQ(w->log, (std::vector<std::string>{"inner", "inner-done", "outer-after-inner",
                                                "end-of-frame"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationDestructionOrStop) {
    auto h = w->StartRoutine(w->Forever());
    engine.Run(2);
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(w->log.size(), 3u);
    w->GetGameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    engine.Run(3);
    EXPECT_EQ(w->log.size(), 3u);

    w->GetGameObject().SetActive(true);
    h = w->StartRoutine(w->Forever());
    w->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());

    w->StartRoutine(w->Forever());
    // This destroys w along with its object, so nothing below may use w.
    engine.GetScene().DestroyImmediate(&w->GetGameObject());
    engine.Run(2);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    LogCapture log;
    w->GetGameObject().SetActive(false);
    auto h = w->StartRoutine(w->Forever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, DelayedCallsRunInGameTimeAndStopWithTheObject) {
    int calls = 0;
    Time::SetTimeScale(0.5f);
    w->Invoke([&] { ++calls; }, 0.5f);  // one real second
    // Half a game second at half scale is 60 frames: 59 are too few, and two more leave a frame of
    // slack for rounding.
    engine.Run(59);
    EXPECT_EQ(calls, 0);
    engine.Run(2);
    EXPECT_EQ(calls, 1);

    w->Invoke([&] { ++calls; }, 0.1f);
    EXPECT_TRUE(w->IsInvoking());
    w->GetGameObject().SetActive(false);
    EXPECT_FALSE(w->IsInvoking());
    engine.Run(30);
    EXPECT_EQ(calls, 1);
}

struct AsyncFlag : AsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

TEST_F(RoutineTest, WaitsForAnAsynchronousOperation) {
    auto op = std::make_shared<AsyncFlag>();
    bool finished = false;
    struct Local {
        // Parameters are copied into the coroutine's own frame, so op stays alive while the
        // routine is suspended; a lambda's captures would stay in the lambda object instead.
        static Routine Run(std::shared_ptr<AsyncFlag> op, bool* finished) {
            co_await WaitFor(op);
            *finished = true;
        }
    };
    w->StartRoutine(Local::Run(op, &finished));
    engine.Run(3);
    EXPECT_FALSE(finished);
    // Setting the flag notifies nobody; the wait finds out when IsDone is next asked during a
    // frame.
    op->done = true;
    engine.Frame();
    EXPECT_TRUE(finished);
}

}  // namespace
