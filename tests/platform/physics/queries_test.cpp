// Ray casts: layer masks, maximum length, triggers, and what a hit tells.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

using namespace engine;
using namespace physics_test;

namespace {

struct RayCase {
    const char* name;
    uint32_t mask;
    float maxDistance;
    QueryTriggerInteraction triggers;
    const char* expectedHit;  // "" for none
    float expectedDistance;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
  protected:
    void SetUp() override {
        // Along +Z from the origin: a trigger at 3, a wall on layer 8 at 5, one on layer 9 at 10.
        GameObject* zone = Object("Zone", {0, 0, 3});
        Box(zone, {2, 2, 1}, true);
        GameObject* near = Object("Near", {0, 0, 5});
        near->SetLayer(8);
        Box(near, {2, 2, 1});
        GameObject* far = Object("Far", {0, 0, 10});
        far->SetLayer(9);
        Box(far, {2, 2, 1});
    }
};

TEST_P(RaycastTest, NearestHitOnTheMaskedLayersWithinTheLength) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask, c.triggers);
    if (std::string(c.expectedHit).empty()) {
        EXPECT_FALSE(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->Name(), c.expectedHit);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_TRUE(math::Approximately(hit.point, {0, 0, c.expectedDistance}, 1e-3f));
    EXPECT_TRUE(math::Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
}

constexpr float kInf = Physics::kInfinity;
constexpr uint32_t kAll = Physics::kAllLayers;
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"TriggersByDefault", kAll, kInf, QueryTriggerInteraction::UseGlobal, "Zone", 2.5f},
        RayCase{"TriggersIgnored", kAll, kInf, QueryTriggerInteraction::Ignore, "Near", 4.5f},
        RayCase{"OnlyLayer9", 1u << 9, kInf, QueryTriggerInteraction::Collide, "Far", 9.5f},
        RayCase{"Layer8And9", (1u << 8) | (1u << 9), kInf, QueryTriggerInteraction::Ignore, "Near",
                4.5f},
        RayCase{"TooShort", kAll, 4.4f, QueryTriggerInteraction::Ignore, "", 0},
        RayCase{"JustLongEnough", kAll, 4.6f, QueryTriggerInteraction::Ignore, "Near", 4.5f},
        RayCase{"NoLayers", 0, kInf, QueryTriggerInteraction::Collide, "", 0},
        RayCase{"ZeroLength", kAll, 0, QueryTriggerInteraction::Collide, "", 0},
        RayCase{"NaNLength", kAll, std::numeric_limits<float>::quiet_NaN(),
                QueryTriggerInteraction::Collide, "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RaycastTest, GlobalSettingDecidesForCastsThatDoNotSay) {
    world.SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
}

TEST_F(PhysicsTest, RayNamesTheChildColliderOfABodyAndItsLayer) {
    GameObject* enemy = Object("Enemy", {0, 0, 5});
    Rigidbody* rb = Body(enemy, true);
    Ball(enemy, 0.5f);  // on the body's object, layer 0
    GameObject* shield = GetScene().CreateObject("Shield", &enemy->GetTransform());
    shield->GetTransform().SetLocalPosition({0, 0, -1});
    shield->SetLayer(10);
    Box(shield, {1, 1, 0.2f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Shield");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
    // The shield's layer left out: the ray goes on to the body's own ball.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, 1u << 0));
    EXPECT_EQ(hit.collider->Name(), "Enemy");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, MovingAStaticColliderIsSeenByTheNextStep) {
    GameObject* wall = Object("Wall", {0, 0, 5});
    Box(wall, {2, 2, 1});
    wall->GetTransform().SetPosition({0, 0, 8});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Moved by an ancestor, and by its centre.
    GameObject* room = Object("Room", {0, 0, 0});
    GameObject* shelf = GetScene().CreateObject("Shelf", &room->GetTransform());
    wall->GetTransform().SetParent(&shelf->GetTransform());
    Steps(1);
    room->GetTransform().SetPosition({0, 0, 2});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->SetCenter({0, 0, -3});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // A disabled collider is out of the world.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST(PhysicsWithoutWorld, QueriesHitNothingAndGravityIsTheDefault) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ScalingATransformResizesItsColliders) {
    GameObject* wall = Object("Wall", {0, 0, 5});
    Box(wall, {1, 1, 1});
    GameObject* crate = Object("Crate", {0, 0, -5});
    Body(crate, true);
    GameObject* lid = GetScene().CreateObject("Lid", &crate->GetTransform());
    Ball(lid, 0.5f);
    GameObject* zone = Object("Zone", {0, 0, 20});
    Box(zone, {1, 1, 1}, true);
    GameObject* probe = Object("Probe", {0, 0, 25});
    Ball(probe, 0.1f);
    Body(probe, true);
    auto* zoneEvents = zone->AddComponent<Recorder>();

    wall->GetTransform().SetLocalScale({1, 1, 4});
    lid->GetTransform().SetLocalScale({2, 2, 2});
    zone->GetTransform().SetLocalScale({1, 1, 12});
    Steps(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);  // 4 deep around z = 5
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);  // a ball of radius 1 around z = -5
    EXPECT_EQ(hit.collider->Name(), "Lid");
    EXPECT_EQ(zoneEvents->Changes(), std::vector<std::string>{"trigger enter Probe"});
}

}  // namespace
