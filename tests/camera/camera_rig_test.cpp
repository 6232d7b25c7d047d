// The camera rig: a framing per game state reached after its delay and
// duration in real time, a newer transition interrupting an older one, the
// tween default it sets, the moment its step runs, follow and on-screen
// tests.

#include "tests/camera/camera_fixture.h"

#include "platform/time/time.h"

using namespace cameratest;
using engine::Vector3;

namespace {

// Puts a rig from MakeRig through changes of game state, advances simulated time with Seconds or
// Frames, and compares the local poses of hand and rotator with the framings in kConfig. MakeRig
// has to come first in each test, because it creates the game manager and lets the rig start.
// CountingCamera takes the place of the rig's own step and records the count, the step length and
// the fixed-step flag of each call, so the timing test sees when the step runs without any camera
// movement. The follow and on-screen tests call the rig directly and run no further frames.
class CountingCamera : public CameraBehaviour {
  public:
    void CameraUpdate() override {
        ++steps;
        stepLengths.push_back(TimeStep());
        inFixed.push_back(engine::Time::InFixedStep());
    }
    int steps = 0;
    std::vector<float> stepLengths;
    std::vector<bool> inFixed;
};

// Compares component by component, so for Euler angles 0 and 360 count as different.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

using CameraRigTest = CameraFixture;

TEST_F(CameraRigTest, EachGameStateIsFramedAfterItsDelayAndDuration) {
    CameraBehaviour* rig = MakeRig();
    // One second outlasts the Idle framing, which needs 0.3 s of delay plus 0.5 s of movement.
    Seconds(1.0f);
    EXPECT_TRUE(rig->CameraInPosition);
    ExpectNear(rig->HandTransform->LocalPosition(), {0, 1, -2});
    ExpectNear(rig->RotatorTransform->LocalEulerAngles(), {10, 0, 0});

    QuillfenSDK::GameManager::Instance()->SetGameState(eGameState::Playing);
    // No frame has run since the state change, so the flag has to be cleared within the
    // SetGameState call.
    EXPECT_FALSE(rig->CameraInPosition);
    Seconds(0.25f);  // still inside the delay
    ExpectNear(rig->HandTransform->LocalPosition(), {0, 1, -2});
    // 0.55 s after the change, so 0.25 s into the 0.5 s move. The bounds sit loosely between the
    // end heights 1 and 10 and leave the shape of the ease open.
    Seconds(0.3f);
    EXPECT_FALSE(rig->CameraInPosition);
    Vector3 halfway = rig->HandTransform->LocalPosition();
    EXPECT_GT(halfway.y, 1.5f);
    EXPECT_LT(halfway.y, 9.5f);
    Seconds(0.3f);
    EXPECT_TRUE(rig->CameraInPosition);
    ExpectNear(rig->HandTransform->LocalPosition(), {0, 10, -10});
    ExpectNear(rig->RotatorTransform->LocalEulerAngles(), {40, 0, 0});
}

TEST_F(CameraRigTest, ANewTransitionStartsWhereTheOldOneStandsAndAloneSetsInPosition) {
    CameraBehaviour* rig = MakeRig();
    Seconds(1.0f);
    auto* gm = QuillfenSDK::GameManager::Instance();
    gm->SetGameState(eGameState::Playing);
    Seconds(0.55f);
    Vector3 interrupted = rig->HandTransform->LocalPosition();
    gm->SetGameState(eGameState::Idle);
    Seconds(0.1f);  // inside the new delay: the pose stays where it was
    ExpectNear(rig->HandTransform->LocalPosition(), interrupted);
    // 0.6 s into the new transition and 1.15 s after the old one began. The old one was due at 0.8
    // s, so a flag set by now could only come from it; the new one still has 0.2 s to go.
    Seconds(0.5f);
    EXPECT_FALSE(rig->CameraInPosition) << "the interrupted transition never completes";
    Seconds(0.3f);
    EXPECT_TRUE(rig->CameraInPosition);
    ExpectNear(rig->HandTransform->LocalPosition(), {0, 1, -2});
}

TEST_F(CameraRigTest, TransitionsRunInRealTimeAndSetTheTweenDefault) {
    // Read before MakeRig, to show that the rig changes the default and does not merely find it
    // set.
    EXPECT_FALSE(tweens.DefaultIgnoreTimeScale());
    CameraBehaviour* rig = MakeRig();
    EXPECT_TRUE(tweens.DefaultIgnoreTimeScale());
    // At a tenth of full speed 0.85 s of real time is only 0.085 s of game time, which would not
    // even get past the 0.3 s delay.
    engine::Time::SetTimeScale(0.1f);
    QuillfenSDK::GameManager::Instance()->SetGameState(eGameState::Playing);
    Seconds(0.85f);
    EXPECT_TRUE(rig->CameraInPosition);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraRigTest, AStateWithoutAFramingClearsInPositionAndStartsNothing) {
    CameraBehaviour* rig = MakeRig();
    Seconds(1.0f);
    // kConfig holds framings for Idle and Playing alone, so the hand has to stay in its Idle pose.
    QuillfenSDK::GameManager::Instance()->SetGameState(eGameState::Completed);
    EXPECT_FALSE(rig->CameraInPosition);
    Seconds(1.0f);
    EXPECT_FALSE(rig->CameraInPosition);
    ExpectNear(rig->HandTransform->LocalPosition(), {0, 1, -2});
}

TEST_F(CameraRigTest, TheStepRunsAtTheSelectedMomentWithItsTimeStep) {
    struct Case {
        eUpdateMethod method;
        bool fixed;
    };
    for (Case c : {Case{eUpdateMethod::EveryFrame, false}, Case{eUpdateMethod::AfterFrame, false},
                   Case{eUpdateMethod::EveryPhysicsStep, true}}) {
        SCOPED_TRACE(static_cast<int>(c.method));
        auto* rig = MakeRig<CountingCamera>();
        rig->UpdateMethod = c.method;
        // MakeRig has already run a frame, whose step may have been recorded under the default
        // method, so the records start again from empty.
        rig->steps = 0;
        rig->stepLengths.clear();
        rig->inFixed.clear();
        engine::Time::SetFixedDeltaTime(0.02f);
        Frames(60);
        if (c.fixed) {
            EXPECT_EQ(rig->steps, 50);  // one second of 0.02 s steps
            for (float s : rig->stepLengths)
                EXPECT_FLOAT_EQ(s, 0.02f);
        } else {
            EXPECT_EQ(rig->steps, 60);
            for (float s : rig->stepLengths)
                EXPECT_NEAR(s, 1.0f / 60.0f, 1e-6f);
        }
        for (bool f : rig->inFixed)
            EXPECT_EQ(f, c.fixed);
        // Each case builds its own rig, so the old one goes before the next is made.
        engine.GetScene().DestroyImmediate(&rig->GetGameObject());
    }
}

TEST_F(CameraRigTest, FollowLerpsEachAxisAndSnapsWhenTheFactorReachesOne) {
    CameraBehaviour* rig = MakeRig();
    rig->GetTransform().SetPosition({0, 0, 0});
    rig->FollowTarget(Vector3{6, 6, 6});  // k = 5 / 60 per frame
    ExpectNear(rig->GetTransform().Position(), Vector3{6, 6, 6} * (5.0f / 60.0f));

    auto* config = QuillfenSDK::GameConfig::Instance();
    // The factor per axis is speed times multiplier times frame time. For x it is 5 * 12 / 60 = 1,
    // which lands on the target; y keeps 5 / 60 and moves 0.5; z would be 8.3 and is held at the
    // target instead of overshooting.
    config->Camera.CameraMouvements.MouvementSpeedVectorMultiply = {12, 1, 100};
    rig->GetTransform().SetPosition({0, 0, 0});
    rig->FollowTarget(Vector3{6, 6, 6});
    ExpectNear(rig->GetTransform().Position(), {6, 0.5f, 6});
}

TEST_F(CameraRigTest, OnScreenIsStrictlyInsideTheScreenWhateverTheDepth) {
    CameraBehaviour* rig = MakeRig();
    struct Case {
        Vector3 screen;
        bool on;
    };
    // The points lie half a unit either side of the edges of a 540 by 960 screen, far enough that
    // rounding in the conversion to world space and back does not decide the result.
    for (Case c : {Case{{270, 480, 10}, true}, Case{{0.5f, 480, 10}, true},
                   Case{{-0.5f, 480, 10}, false}, Case{{539.5f, 959.5f, 3}, true},
                   Case{{540.5f, 480, 10}, false}, Case{{270, -0.5f, 10}, false}}) {
        SCOPED_TRACE(c.screen.x);
        EXPECT_EQ(rig->IsOnScreen(camera->ScreenToWorldPoint(c.screen)), c.on);
    }
}

}  // namespace
