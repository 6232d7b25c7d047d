// Ray casts: layer masks, maximum length, triggers, and what a hit tells.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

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
    // Checked only when a hit is expected.
    float expectedDistance;
};
// Names the case in failure messages (and keeps the printer off its padding bytes).
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

// The scene shared by the parameterised cases and the near misses below. Every box is 1 deep, so
// the front faces lie at z = 2.5, 4.5 and 9.5. There are no bodies, and no test on this layout
// steps the world: queries must see a collider as soon as it has been added.
class LayoutTest : public PhysicsTest {
  protected:
    void SetUp() override {
        // Along +Z from the origin: a trigger at 3, a wall on layer 8 at 5, one on layer 9 at 10.
        GameObject* zone = Object("Zone", {0, 0, 3});
        Box(zone, {2, 2, 1}, true);
        GameObject* near = Object("Near", {0, 0, 5});
        // Layer 8 answers to the mask bit 1u << 8.
        near->SetLayer(8);
        Box(near, {2, 2, 1});
        GameObject* far = Object("Far", {0, 0, 10});
        far->SetLayer(9);
        Box(far, {2, 2, 1});
    }
};

class RaycastTest : public LayoutTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, NearestHitOnTheMaskedLayersWithinTheLength) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask, c.triggers);
    // Without a hit there is nothing in the result to check, so these cases end here.
    if (std::string(c.expectedHit).empty()) {
        EXPECT_FALSE(got);
        return;
    }
    // Stops the test on a miss, since the lines below dereference the collider.
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->Name(), c.expectedHit);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    // The ray starts at the origin with a direction of length 1, so the z of the point equals the
    // distance. The normal faces back along the ray.
    EXPECT_TRUE(math::Approximately(hit.point, {0, 0, c.expectedDistance}, 1e-3f));
    EXPECT_TRUE(math::Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    // The layout has no bodies, so the hit carries none and its transform is the collider's own.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
}

constexpr float kInf = Physics::kInfinity;
constexpr uint32_t kAll = Physics::kAllLayers;
// The lengths 4.4 and 4.6 lie on either side of Near's face at 4.5. A length of zero or NaN must
// give no hit and must not be taken as unlimited. The trigger in Zone counts under UseGlobal
// because the world's setting starts out that way. The last argument names the tests after their
// cases, so names must be unique and made of letters, digits or underscores.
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

// Every query reads layers and triggers the same way, on the same layout.
struct QueryCase {
    const char* name;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* everyHit;     // RaycastAll along +Z, nearest first
    const char* sweepHit;     // SphereCast of radius 0.5 along +Z ("" for none)
    // Like the ray's distance, read only when the sweep hits.
    float sweepDistance;      // how far its centre travels
    // The names are sorted by alphabet, not by distance, which is why "Near" comes before "Zone"
    // here.
    const char* overlapping;  // OverlapSphere at (0, 0, 4), radius 0.6
};
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class QueryTest : public LayoutTest, public ::testing::WithParamInterface<QueryCase> {
  protected:
    // Sorts the names before joining them with spaces, so that the test does not depend on the
    // order in which an overlap returns its colliders.
    static std::string Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders)
            names.push_back(c->Name());
        std::sort(names.begin(), names.end());
        std::string out;
        for (auto& n : names)
            out += (out.empty() ? "" : " ") + n;
        return out;
    }
};

TEST_P(QueryTest, LayersAndTriggersDecideTheSameForEveryQuery) {
    const QueryCase& c = GetParam();
    const Ray ray({0, 0, 0}, {0, 0, 1});
    std::vector<RaycastHit> hits;
    Physics::RaycastAll(ray, hits, kInf, c.mask, c.triggers);
    std::string every;
    // Starting from 0 also rules out a negative first distance. Equal distances may follow each
    // other.
    float last = 0;
    for (const RaycastHit& h : hits) {
        every += (every.empty() ? "" : " ") + h.collider->Name();
        EXPECT_GE(h.distance, last) << "nearest first";
        EXPECT_NEAR(h.point.z, h.distance, 1e-3f);
        EXPECT_TRUE(math::Approximately(h.normal, {0, 0, -1}, 1e-3f));
        last = h.distance;
    }
    EXPECT_EQ(every, c.everyHit);

    RaycastHit hit;
    bool swept = Physics::SphereCast(ray, 0.5f, hit, kInf, c.mask, c.triggers);
    // The collider is read only after a hit; a miss compares as the empty name.
    EXPECT_EQ(swept ? hit.collider->Name() : "", c.sweepHit);
    if (swept) {
        // The centre stops one radius before the face: 2.5 - 0.5 = 2 for Zone, 4.5 - 0.5 = 4 for
        // Near and 9.5 - 0.5 = 9 for Far. The point of contact lies that radius further on, on the
        // face itself.
        EXPECT_NEAR(hit.distance, c.sweepDistance, 1e-2f);
        EXPECT_NEAR(hit.point.z, c.sweepDistance + 0.5f, 1e-2f) << "on the surface it met";
    }

    std::vector<Collider*> found;
    // The sphere spans z = 3.4 to 4.6. It reaches into Zone, which ends at 3.5, and into Near,
    // which begins at 4.5, but stays far from Far. With only layer 9 in the mask it therefore
    // finds nothing.
    Physics::OverlapSphere({0, 0, 4}, 0.6f, found, c.mask, c.triggers);
    EXPECT_EQ(Names(found), c.overlapping);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryTest,
    ::testing::Values(QueryCase{"Defaults", kAll, QueryTriggerInteraction::UseGlobal,
                                "Zone Near Far", "Zone", 2.0f, "Near Zone"},
                      QueryCase{"TriggersIgnored", kAll, QueryTriggerInteraction::Ignore,
                                "Near Far", "Near", 4.0f, "Near"},
                      QueryCase{"OnlyLayer9", 1u << 9, QueryTriggerInteraction::Collide, "Far",
                                "Far", 9.0f, ""},
                      QueryCase{"NoLayers", 0, QueryTriggerInteraction::Collide, "", "", 0, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LayoutTest, QueriesMissWhatIsOutOfReachAndRefuseNonsense) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    std::vector<RaycastHit> hits;
    std::vector<Collider*> found{nullptr};  // cleared by the query
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), hits, 4.4f, kAll,
                                  QueryTriggerInteraction::Ignore),
              0u);
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, hit, 3.9f, kAll,
                                     QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 0.4f, found), 0u);
    EXPECT_TRUE(found.empty());
    // With a valid radius this sweep would hit Zone, so the miss comes from the radius alone.
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), nan, hit));
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), -1.0f, hit));
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 0}), 0.5f, hit));
    EXPECT_TRUE(Physics::RaycastAll(Ray({nan, 0, 0}, {0, 0, 1})).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, nan}, 1.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4}, nan).empty());
}

// Uses the parameterised fixture without a parameter, so it must not call GetParam.
TEST_F(RaycastTest, GlobalSettingDecidesForCastsThatDoNotSay) {
    world.SetQueriesHitTriggers(false);
    RaycastHit hit;
    // Names no trigger mode, so the world's setting applies: the ray passes Zone at 2.5 and meets
    // Near.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
}

// A collider on a child without a body of its own belongs to the body above it. A hit still names
// the child's collider, and the mask tests the child's layer, not that of the body's object.
TEST_F(PhysicsTest, RayNamesTheChildColliderOfABodyAndItsLayer) {
    GameObject* enemy = Object("Enemy", {0, 0, 5});
    Rigidbody* rb = Body(enemy, true);
    Ball(enemy, 0.5f);  // on the body's object, layer 0
    GameObject* shield = GetScene().CreateObject("Shield", &enemy->GetTransform());
    // In world space this is z = 4, so the front of the 0.2 deep shield lies at 3.9, ahead of the
    // ball's at 4.5.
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

    // The other queries name the parts of a body the same way.
    std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    // Must hold before the two elements are indexed.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Name(), "Shield");
    EXPECT_EQ(hits[1].collider->Name(), "Enemy");
    EXPECT_EQ(hits[1].rigidbody, rb);
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.25f, hit));
    EXPECT_EQ(hit.collider->Name(), "Shield");
    EXPECT_EQ(hit.rigidbody, rb);
    // The face at 3.9 less the radius of 0.25.
    EXPECT_NEAR(hit.distance, 3.65f, 1e-2f);
    // Spans z = 3.5 to 5.5 and so touches both parts; the mask in the last call leaves only the
    // shield.
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 4.5f}, 1.0f);
    ASSERT_EQ(found.size(), 2u) << "each part once";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 1.0f, 1u << 10).size(), 1u);
}

// Transforms and centres are changed after the collider has joined the world, so each change is
// followed by a step that carries it over before the ray is cast.
TEST_F(PhysicsTest, MovingAStaticColliderIsSeenByTheNextStep) {
    GameObject* wall = Object("Wall", {0, 0, 5});
    Box(wall, {2, 2, 1});
    wall->GetTransform().SetPosition({0, 0, 8});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The new centre at 8 less half the depth.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Moved by an ancestor, and by its centre.
    GameObject* room = Object("Room", {0, 0, 0});
    GameObject* shelf = GetScene().CreateObject("Shelf", &room->GetTransform());
    wall->GetTransform().SetParent(&shelf->GetTransform());
    // Lets the world take in the new parent first, so that the next step has only the ancestor's
    // move to notice.
    Steps(1);
    room->GetTransform().SetPosition({0, 0, 2});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Room carries the wall from 8 to 10, which puts the face at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->SetCenter({0, 0, -3});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // 10 - 3 - 0.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // The centre is a designer field; written directly, it counts the same,
    // on a static collider and on a body's part.
    wall->GetComponent<BoxCollider>()->m_Center = {0, 0, -4};
    // Stands at x = 3 so that neither ray can meet the other's target: the wall ends at x = 1 and
    // the crate begins at 2.5.
    GameObject* crate = Object("Crate", {3, 0, 0});
    Body(crate, true);
    Box(crate, {1, 1, 1})->m_Center = {0, 0, 2};
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // 10 - 4 - 0.5 for the wall; the crate's box, moved 2 along Z, begins at 1.5.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Crate");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // A disabled collider is out of the world.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    // No step in between: disabling must take effect at once.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// Uses no fixture, so no world exists while it runs. The static functions must cope with that, and
// the worlds of earlier tests in the same process must have left nothing behind.
TEST(PhysicsWithoutWorld, QueriesHitNothingAndGravityIsTheDefault) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace

namespace {

// The scales are set after the colliders have joined, so the shapes in the world must be resized
// by the following steps.
TEST_F(PhysicsTest, ScalingATransformResizesItsColliders) {
    GameObject* wall = Object("Wall", {0, 0, 5});
    Box(wall, {1, 1, 1});
    GameObject* crate = Object("Crate", {0, 0, -5});
    Body(crate, true);
    GameObject* lid = GetScene().CreateObject("Lid", &crate->GetTransform());
    Ball(lid, 0.5f);
    GameObject* zone = Object("Zone", {0, 0, 20});
    Box(zone, {1, 1, 1}, true);
    // Zone reaches from 19.5 to 20.5 unscaled and from 14 to 26 once its depth is 12, so only the
    // scaled trigger contains the probe at 25.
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
    // Two steps inside the zone still give a single enter; Changes leaves out the stays.
    EXPECT_EQ(zoneEvents->Changes(), std::vector<std::string>{"trigger enter Probe"});
}

}  // namespace
