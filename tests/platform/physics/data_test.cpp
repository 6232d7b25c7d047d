// Bodies and colliders from authored data: fields as registered, copies of a
// template each in the world, bad numbers reported.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_registration.h"
#include "tests/support/test_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Each test gets its own temporary asset root and its own world. The directory is declared before
// the database, so it is destroyed after the database that has it as root.
class DataTest : public PhysicsTest {
  protected:
    DataTest() {
        // Runs once per test against the same global registry, so repeating the registration must
        // be harmless. It has to come before a template is loaded, because the JSON names its
        // components by type.
        RegisterPhysicsComponents(ComponentRegistry::Global());
        db.SetRoot(dir.Path());
    }
    testsupport::TempDir dir;
    AssetDatabase db;
};

TEST_F(DataTest, TemplateCopiesCarryTheirFieldsIntoTheWorld) {
    testsupport::WriteFile(dir.Path() / "prefabs/crate.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Crate", "components": [
            {"type": "Rigidbody", "m_Mass": 2, "m_UseGravity": false, "m_MaxAngularVelocity": -1,
             "m_Constraints": 96}]},
        {"id": 2, "parent": 1, "name": "Shell", "components": [
            {"type": "BoxCollider", "m_Size": [2, 1, 2], "m_Center": [0, 0, 1]},
            {"type": "SphereCollider", "m_Radius": 3, "m_IsTrigger": true}]}]})");
    auto t = db.Load<TemplateAsset>("prefabs/crate.json");
    ASSERT_TRUE(t);
    GameObject* a = t->Instantiate(GetScene());
    GameObject* b = t->Instantiate(GetScene());
    ASSERT_TRUE(a && b);
    // Each copy brings one body, on Crate, and two colliders, both on its child Shell, which has
    // no body of its own.
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_EQ(world.ColliderCount(), 4u);
    // Both copies start at the origin. This one moves away before the step so that they cannot
    // push each other, and beyond z = 40, where the rays below end.
    b->GetTransform().SetPosition({0, 0, 100});
    Rigidbody* rb = a->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->Mass(), 2);
    // The authored 96 is 32 + 64, the two flags for Y and Z. X stays free for the spin set next.
    EXPECT_EQ(rb->Constraints(), uint32_t(kFreezeRotationY | kFreezeRotationZ));
    rb->SetAngularVelocity({30, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().x, 30 * (1 - 0.05f * 0.02f), 1e-3f);  // unlimited, less drag
    EXPECT_EQ(a->GetTransform().Position(), Vector3(0));                    // no gravity

    RaycastHit hit;
    // The step turned the body by about 30 * 0.02 = 0.6 rad around X, but the box's front face
    // passes through the origin it turns about, so the ray still meets it at z = 0.
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 50, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 10, 1e-3f);  // box of depth 2 centred at z = 1
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 50, Physics::kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_NEAR(hit.distance, 7, 1e-3f);  // the trigger ball
}

TEST_F(DataTest, BadAuthoredNumbersAreReportedAndReplaced) {
    testsupport::WriteFile(dir.Path() / "prefabs/odd.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Odd", "components": [
            {"type": "Rigidbody", "m_Mass": -3, "m_Drag": -1},
            {"type": "CapsuleCollider", "m_Direction": 5}]}]})");
    // Capturing starts before the load, so a report counts whether it is made while loading or
    // while instantiating.
    LogCapture log;
    auto t = db.Load<TemplateAsset>("prefabs/odd.json");
    ASSERT_TRUE(t);
    GameObject* odd = t->Instantiate(GetScene());
    ASSERT_TRUE(odd);
    EXPECT_TRUE(log.Contains("Rigidbody on 'Odd': m_Mass -3 must be a positive number; using 1"));
    EXPECT_TRUE(log.Contains("drag -1"));
    EXPECT_TRUE(log.Contains("m_Direction 5"));
    Steps(5);
    EXPECT_LT(odd->GetTransform().Position().y, 0);
    // Minus infinity would pass the check above, so the position must also be finite.
    EXPECT_TRUE(std::isfinite(odd->GetTransform().Position().y));
}

}  // namespace
