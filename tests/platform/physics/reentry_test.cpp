// Bodies and colliders that leave the world and come back, as pooled objects
// do: each life reports as a new one, with the settings it has then, and
// nothing of the life before.

#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class ReentryTest : public PhysicsTest {
  protected:
    // A projectile like the game's: kinematic, no gravity, a trigger ball.
    GameObject* Shot() {
        GameObject* shot = Object("Shot", {0, 1, 0});
        Ball(shot, 0.2f, true);
        Body(shot, true, false);
        return shot;
    }
    // Moves the shot along +X by its transform, as the game moves it.
    void Fly(GameObject* shot, int steps) {
        for (int i = 0; i < steps; ++i) {
            Transform& t = shot->GetTransform();
            t.SetPosition(t.Position() + Vector3(0.25f, 0, 0));
            world.Step(0.02f);
        }
    }
    bool RayHits(const Collider* what) {
        RaycastHit hit;
        return world.Raycast(Ray({-5, 1, 0}, {1, 0, 0}), hit, 100, ~0u,
                             QueryTriggerInteraction::Collide) &&
               hit.collider == what;
    }
};

TEST_F(ReentryTest, APooledShotReportsAgainInEachLifeAndNothingOfTheLastOne) {
    GameObject* wall = Object("Wall", {5, 1, 0});
    Box(wall, {1, 4, 4});
    auto* wallEvents = wall->AddComponent<Recorder>();
    GameObject* shot = Shot();
    auto* shotEvents = shot->AddComponent<Recorder>();
    const Collider* shotCollider = shot->GetComponent<Collider>();

    // First life: it flies into the wall and goes back to the pool inside it.
    Fly(shot, 19);  // x = 4.75
    ASSERT_EQ(wallEvents->Changes(), std::vector<std::string>{"trigger enter Shot"});
    ASSERT_EQ(shotEvents->Changes(), std::vector<std::string>{"trigger enter Wall"});
    shot->SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_FALSE(RayHits(shotCollider));
    wallEvents->calls.clear();
    shotEvents->calls.clear();
    Steps(5);
    EXPECT_TRUE(wallEvents->calls.empty());  // ended with its life, no exit

    // Second life, from the start again: quiet until it meets the wall, then
    // one enter and one exit, as a new shot.
    shot->GetTransform().SetPosition({0, 1, 0});
    shot->SetActive(true);
    EXPECT_TRUE(RayHits(shotCollider));
    Fly(shot, 10);  // x = 2.5, short of the wall
    EXPECT_TRUE(wallEvents->calls.empty());
    EXPECT_TRUE(shotEvents->calls.empty());
    Fly(shot, 20);  // through it
    EXPECT_EQ(wallEvents->Changes(),
              (std::vector<std::string>{"trigger enter Shot", "trigger exit Shot"}));
    EXPECT_EQ(shotEvents->Changes(),
              (std::vector<std::string>{"trigger enter Wall", "trigger exit Wall"}));

    // Third life on a layer the wall's ignores: it passes unheard.
    shot->SetActive(false);
    wallEvents->calls.clear();
    shotEvents->calls.clear();
    shot->SetLayer(9);
    world.IgnoreLayerCollision(0, 9);
    shot->GetTransform().SetPosition({0, 1, 0});
    shot->SetActive(true);
    Fly(shot, 30);
    EXPECT_TRUE(wallEvents->calls.empty());
    EXPECT_TRUE(shotEvents->calls.empty());
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ColliderCount(), 2u);
}

TEST_F(ReentryTest, ABodyComesBackAsANewOneWithTheSettingsItHasThen) {
    GameObject* ground = Ground();
    auto* groundEvents = ground->AddComponent<Recorder>();
    GameObject* piece = Object("Piece", {0, 3, 0});
    Box(piece, {1, 1, 1});
    Rigidbody* rb = Body(piece, true);  // held in place, as a shattering enemy's pieces are
    Steps(10);
    ASSERT_FLOAT_EQ(piece->GetTransform().Position().y, 3.0f);

    // Out of the world as a kinematic body, back in as a dynamic one thrown
    // sideways and up: it flies, lands once and, unlike a kinematic body,
    // comes to sleep.
    piece->SetActive(false);
    rb->SetIsKinematic(false);
    rb->SetVelocity({3, 0, 0});  // kept until it joins
    piece->GetTransform().SetPosition({4, 3, 0});
    piece->SetActive(true);
    EXPECT_TRUE(math::Approximately(rb->Velocity(), {3, 0, 0}, 1e-5f));
    rb->AddForce({0, 2, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_GT(piece->GetTransform().Position().x, 4.2f);
    EXPECT_GT(piece->GetTransform().Position().y, 3.0f);
    Steps(400);
    EXPECT_EQ(groundEvents->Changes(), std::vector<std::string>{"collision enter Piece"});
    EXPECT_NEAR(piece->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(rb->IsSleeping());

    // Asleep when it left, awake when it comes back in the air; a push given
    // as it left stays behind.
    rb->AddForce({500, 0, 0});
    piece->SetActive(false);
    groundEvents->calls.clear();
    piece->GetTransform().SetPosition({-4, 3, 0});
    piece->SetActive(true);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_TRUE(math::Approximately(rb->Velocity(), {0, 0, 0}, 1e-5f));
    Steps(100);
    EXPECT_NEAR(piece->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(piece->GetTransform().Position().x, -4.0f, 0.01f);
    EXPECT_EQ(groundEvents->Changes(), std::vector<std::string>{"collision enter Piece"});
}

TEST_F(ReentryTest, ACopyOfAnObjectInTheWorldHasItsOwnBodyAndOutlivesIt) {
    Ground();
    GameObject* ball = Object("Ball", {0, 3, 0});
    Ball(ball, 0.5f);
    Body(ball);
    Steps(2);
    GameObject* copy = GetScene().Instantiate(*ball, Vector3(5, 3, 0), math::kIdentity);
    EXPECT_EQ(world.BodyCount(), 2u);

    ball->SetActive(false);
    GetScene().DestroyImmediate(ball);
    copy->SetActive(false);
    copy->SetActive(true);
    auto* events = copy->AddComponent<Recorder>();
    Steps(100);
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(events->Changes(), std::vector<std::string>{"collision enter Ground"});
    EXPECT_NEAR(copy->GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace
