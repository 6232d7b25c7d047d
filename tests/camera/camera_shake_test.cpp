// The camera shake: a jitter sized by its curve for its duration in game
// time, the rest pose one frame after, a newer shake replacing the running
// one, the master switch and a frozen clock.

#include "tests/camera/camera_fixture.h"

#include "platform/time/time.h"

using namespace cameratest;
using engine::Vector3;

namespace {

QuillfenSDK::CameraShakeData FlatShake() {
    QuillfenSDK::CameraShakeData shake;
    shake.EaseCurve = engine::AnimationCurve::Flat(0, 1, 1);
    return shake;
}

using CameraShakeTest = CameraFixture;

TEST_F(CameraShakeTest, JittersWithinItsMagnitudeThenRestsOneFrameAfter) {
    CameraBehaviour* rig = MakeRig();
    engine::Transform& cam = camera->GetTransform();
    rig->DoShakeRoutine(FlatShake());
    int frames = 0;
    bool moved = false;
    // The limit of 100 frames ends the loop even if the routine never does.
    while (rig->m_ShakeRoutine.IsRunning() && frames < 100) {
        Vector3 p = cam.LocalPosition();
        EXPECT_LE(std::abs(p.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(p.y), 0.1f + 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
        moved = moved || p != Vector3(0);
        engine.Frame();
        ++frames;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(frames, 13, 1);  // 0.2 s of 1/60 s frames, then one more
    EXPECT_EQ(cam.LocalPosition(), Vector3(0));
    EXPECT_EQ(cam.LocalEulerAngles(), Vector3(0));
}

TEST_F(CameraShakeTest, ANewShakeReplacesTheRunningOne) {
    CameraBehaviour* rig = MakeRig();
    QuillfenSDK::CameraShakeData first = FlatShake();
    first.Durration = 10;
    rig->DoShakeRoutine(first);
    Frames(3);
    // The handle is copied because the next DoShakeRoutine puts the new shake's handle in
    // m_ShakeRoutine.
    engine::RoutineHandle old = rig->m_ShakeRoutine;
    QuillfenSDK::CameraShakeData second = FlatShake();
    second.Delay = 0.5f;
    second.PositionMagnitude = 0.01f;
    rig->DoShakeRoutine(second);
    EXPECT_FALSE(old.IsRunning());
    Vector3 held = camera->GetTransform().LocalPosition();
    Seconds(0.4f);  // the old offset stays until the new shake starts
    EXPECT_EQ(camera->GetTransform().LocalPosition(), held);
    // 0.6 s after the second start, so 0.1 s into its 0.2 s of shaking. Its bound is a tenth of
    // the first shake's.
    Seconds(0.2f);
    EXPECT_LE(std::abs(camera->GetTransform().LocalPosition().x), 0.01f + 1e-6f);
    Seconds(0.5f);
    EXPECT_FALSE(rig->m_ShakeRoutine.IsRunning());
    EXPECT_EQ(camera->GetTransform().LocalPosition(), Vector3(0));
}

TEST_F(CameraShakeTest, TheSwitchStopsAndRefusesShakesAndAFrozenClockKeepsOneGoing) {
    CameraBehaviour* rig = MakeRig();
    QuillfenSDK::CameraShakeData shake = FlatShake();
    shake.ShakeRotation = true;
    rig->DoShakeRoutine(shake);
    engine::Time::SetTimeScale(0);
    Seconds(1.0f);
    EXPECT_TRUE(rig->m_ShakeRoutine.IsRunning()) << "no game time passes";
    // One counted frame would already take 0.2 s down to about 0.183 s, so this limit catches even
    // a single step.
    EXPECT_GT(rig->m_TimeLeft, 0.19f);
    engine::Time::SetTimeScale(1);

    rig->IsShakeAllowed = false;
    // Three frames are 0.05 s, too short for the 0.2 s shake to end by itself, so its stop has to
    // come from the switch.
    Frames(3);
    EXPECT_FALSE(rig->m_ShakeRoutine.IsRunning());
    EXPECT_EQ(camera->GetTransform().LocalPosition(), Vector3(0));
    EXPECT_EQ(camera->GetTransform().LocalEulerAngles(), Vector3(0));
    rig->DoShakeRoutine(shake);
    EXPECT_FALSE(rig->m_ShakeRoutine.IsRunning());
}

}  // namespace
