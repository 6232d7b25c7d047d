// Rigidbody: forces by mode, explosion force, constraints, limits, drag,
// kinematic switch, sleep, moves.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"

using namespace engine;
using namespace physics_test;

namespace {

class BodyTest : public PhysicsTest {
  protected:
    // Without gravity and angular drag, nothing but the test itself changes the ball's motion, so
    // expected speeds can be worked out by hand. The default angular drag would eat into the spins
    // checked below.
    Rigidbody* FreeBall(const Vector3& at, float mass = 1) {
        GameObject* go = Object("Ball", at);
        Ball(go, 0.25f);
        Rigidbody* rb = Body(go, false, false);
        rb->SetMass(mass);
        rb->SetAngularDrag(0);
        return rb;
    }
};

// The body lies at this distance along +X from an explosion at the origin.
struct ExplosionCase {
    float distance;
    float upwards;
    Vector3 expectedVelocity;
};

class ExplosionTest : public BodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushesAwayFallingOffToZeroAtTheRadius) {
    const ExplosionCase& c = GetParam();
    Rigidbody* rb = FreeBall({c.distance, 0, 0});
    // The push is 10 * (1 - distance / 4): 7.5 at 1, 5 at 2 and 0.25 at 3.9. With a mass of 1 an
    // impulse equals the change of velocity, and it can be read back without a step.
    rb->AddExplosionForce(10, {0, 0, 0}, 4, c.upwards, ForceMode::Impulse);
    EXPECT_TRUE(math::Approximately(rb->Velocity(), c.expectedVelocity, 1e-4f))
        << rb->Velocity().x << ", " << rb->Velocity().y;
}

// In the last case the push comes from (0, -2, 0), so its direction is (2, 2, 0) normalised, about
// 0.707 on each axis. Its strength is still 5, worked out from the true distance of 2 and not from
// the lengthened 2.83.
INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionTest,
    ::testing::Values(ExplosionCase{1, 0, {7.5f, 0, 0}}, ExplosionCase{2, 0, {5, 0, 0}},
                      ExplosionCase{3.9f, 0, {0.25f, 0, 0}}, ExplosionCase{4, 0, {0, 0, 0}},
                      ExplosionCase{6, 0, {0, 0, 0}},
                      // Taken from 2 below the centre: the push leans upwards.
                      ExplosionCase{2, 2, {5 * 0.70710678f, 5 * 0.70710678f, 0}}));

// A radius of 0 means no falloff: at 30 units the whole change of 3 arrives.
TEST_F(BodyTest, ExplosionWithoutRadiusPushesAtFullStrength) {
    Rigidbody* rb = FreeBall({0, 0, 30});
    rb->AddExplosionForce(3, {0, 0, 0}, 0, 0, ForceMode::VelocityChange);
    EXPECT_TRUE(math::Approximately(rb->Velocity(), {0, 0, 3}));
}

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // force 4 on a body of mass 2, one step of 0.02 s
};
class ForceModeTest : public BodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ForceModesScaleByMassAndStep) {
    Rigidbody* rb = FreeBall({0, 0, 0}, 2);
    rb->AddForce({4, 0, 0}, GetParam().mode);
    // Force and Acceleration act over the length of a step, so their speeds contain the factor
    // 0.02; the other two modes do not depend on it.
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 4.0f / 2 * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 4 * 0.02f},
                                           ModeCase{ForceMode::Impulse, 2},
                                           ModeCase{ForceMode::VelocityChange, 4}));

TEST_F(BodyTest, FrozenRotationKeepsTheBodyUprightAndFrozenPositionHoldsAnAxis) {
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ | kFreezePositionY);
    // Gravity is switched on next so that the frozen Y axis has something to hold against.
    rb->SetUseGravity(true);
    // Applied 1 above the centre, the push of 5 along Z has a torque of (0, 1, 0) x (0, 0, 5) =
    // (5, 0, 0), all of it around the frozen X axis. The push along Z remains: 5 units/s for 0.2 s
    // is about 1 unit.
    rb->AddForceAtPosition({0, 0, 5}, {0, 1, 0}, ForceMode::Impulse);  // would tip it over X
    rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    Steps(10);
    Vector3 w = rb->AngularVelocity();
    EXPECT_FLOAT_EQ(w.x, 0);
    EXPECT_FLOAT_EQ(w.z, 0);
    EXPECT_GT(w.y, 0.5f);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, 0);
    EXPECT_GT(rb->GetTransform().Position().z, 0.5f);
    Vector3 up = rb->GetTransform().Up();
    EXPECT_TRUE(math::Approximately(up, {0, 1, 0}, 1e-4f));
}

TEST_F(BodyTest, AngularVelocityIsLimitedUnlessUnlimited) {
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetAngularVelocity({0, 100, 0});
    // The limit applies as soon as the velocity is set, before any step.
    EXPECT_NEAR(rb->AngularVelocity().y, 7.0f, 1e-4f);  // the default limit
    rb->SetMaxAngularVelocity(Rigidbody::kUnlimited);
    // Set again because the earlier value was already cut to 7; lifting the limit does not bring
    // it back.
    rb->SetAngularVelocity({0, 100, 0});
    Steps(2);
    EXPECT_NEAR(rb->AngularVelocity().y, 100.0f, 1e-3f);
    // A lower limit must also cut a spin the body already has, by the end of the next step.
    rb->SetMaxAngularVelocity(20);
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().y, 20.0f, 1e-3f);
}

TEST_F(BodyTest, DragSlowsByItsRatePerSecond) {
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetDrag(1);
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    // Drag takes off the linear share drag * dt, giving 9.8. An exponential decay would give about
    // 9.802, which is outside the tolerance.
    EXPECT_NEAR(rb->Velocity().x, 10 * (1 - 0.02f), 1e-4f);
}

TEST_F(BodyTest, KinematicSwitchStopsAndReleasesTheBody) {
    Rigidbody* rb = FreeBall({0, 10, 0});
    rb->SetUseGravity(true);
    Steps(10);
    EXPECT_LT(rb->Velocity().y, 0);
    rb->SetIsKinematic(true);
    // Taken after the switch, as the height the body must hold although its gravity flag is still
    // on.
    float y = rb->GetTransform().Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, y);
    rb->SetVelocity({0, 5, 0});  // ignored: kinematic bodies go only where they are put
    EXPECT_EQ(rb->Velocity(), Vector3(0));
    // Gravity takes hold again without being set a second time.
    rb->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(rb->GetTransform().Position().y, y);
}

// The pusher's front is 0.5 ahead of its centre and the ball begins at x = 1.25, so they meet when
// the pusher is at 0.75, during the eighth step. It must still arrive exactly where each move
// sends it.
TEST_F(BodyTest, KinematicMovePositionGetsThereInOneStepAndPushesWhatIsInTheWay) {
    GameObject* pusher = Object("Pusher", {0, 0, 0});
    Box(pusher, {1, 1, 1});
    Rigidbody* rb = Body(pusher, true);
    Rigidbody* ball = FreeBall({1.5f, 0, 0});
    for (int i = 1; i <= 20; ++i) {
        rb->MovePosition({0.1f * float(i), 0, 0});
        Steps(1);
        EXPECT_NEAR(pusher->GetTransform().Position().x, 0.1f * float(i), 1e-5f);
    }
    EXPECT_GT(ball->GetTransform().Position().x, 1.9f);
    EXPECT_GT(ball->Velocity().x, 0);
}

TEST_F(BodyTest, SleepHoldsTheBodyUntilWokenUp) {
    Rigidbody* rb = FreeBall({0, 10, 0});
    rb->SetUseGravity(true);
    rb->SetVelocity({3, 0, 0});
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Falling asleep drops the velocity, so after waking the body starts from rest.
    EXPECT_EQ(rb->Velocity(), Vector3(0));
    Steps(20);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, 10);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_LT(rb->GetTransform().Position().y, 10);
}

// The object is inactive when the body is added, so the body is not in the world yet and has to
// keep the velocity until activation. One second at 2 units/s then gives z = 2.
TEST_F(BodyTest, VelocityGivenBeforeJoiningTheWorldIsKept) {
    GameObject* go = Object("Later", {0, 0, 0});
    go->SetActive(false);
    Ball(go, 0.25f);
    Rigidbody* rb = Body(go, false, false);
    rb->SetVelocity({0, 0, 2});
    EXPECT_FALSE(rb->InWorld());
    go->SetActive(true);
    Steps(50);
    EXPECT_NEAR(go->GetTransform().Position().z, 2.0f, 1e-3f);
}

TEST_F(BodyTest, TransformMovedByTheGamePlacesADynamicBody) {
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    rb->GetTransform().SetPosition({0, 50, 0});
    Steps(1);
    EXPECT_NEAR(rb->GetTransform().Position().y, 50, 1e-4f);
    // The new position replaces the 0.02 travelled in the first step, but the velocity survives,
    // so the second step adds 0.02 from x = 0.
    EXPECT_NEAR(rb->GetTransform().Position().x, 0.02f, 1e-4f);
}

TEST_F(BodyTest, GravityDefaultsDownAndCanBeChanged) {
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetUseGravity(true);
    Physics::SetGravity({0, 0, 5});
    Steps(1);
    // 5 * 0.02, so the new gravity counts from the very next step.
    EXPECT_NEAR(rb->Velocity().z, 0.1f, 1e-5f);
    LogCapture log;
    Physics::SetGravity({0, NAN, 0});
    // A gravity that is not a number is reported, and the last good value stays.
    EXPECT_EQ(Physics::Gravity(), Vector3(0, 0, 5));
    EXPECT_TRUE(log.Contains("gravity"));
}

TEST_F(BodyTest, BadAuthoredNumbersAreReportedNotSimulated) {
    LogCapture log;
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetMass(-1);
    EXPECT_EQ(rb->Mass(), 1);
    EXPECT_TRUE(log.Contains("mass -1"));
    GameObject* go = Object("Odd", {0, 5, 0});
    auto* box = Box(go, {NAN, 1, 1});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetDirection(7);
    // A bad size does not keep the collider out: the object can still be hit by the ray below.
    EXPECT_TRUE(box->InWorld());
    EXPECT_TRUE(log.Contains("m_Size.x is nan"));
    EXPECT_TRUE(log.Contains("m_Direction 7"));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
}

TEST_F(BodyTest, NonNumbersNeverReachTheSolver) {
    Rigidbody* rb = FreeBall({0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    LogCapture log;
    rb->SetVelocity({NAN, 0, 0});
    rb->SetAngularVelocity({0, INFINITY, 0});
    rb->AddForce({0, NAN, 0}, ForceMode::Impulse);
    rb->AddExplosionForce(NAN, {0, 0, 0}, 5);
    rb->MovePosition({NAN, 0, 0});
    // One error for each of the five calls above, counted before the transform is spoiled, which
    // is reported separately.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    // The bad position is written to the transform, not through the body, so the world has to
    // catch it during the step.
    rb->GetTransform().SetPosition({NAN, 0, 0});
    Steps(2);
    EXPECT_TRUE(log.Contains("its transform is not a number"));
    Vector3 p = rb->GetTransform().Position();
    // Two steps of 0.02 from the last good position at 0: the repair costs no movement.
    EXPECT_NEAR(p.x, 0.04f, 1e-4f);  // put back, and moving on at 1 unit/s
    EXPECT_EQ(rb->Velocity(), Vector3(1, 0, 0));
}

}  // namespace
