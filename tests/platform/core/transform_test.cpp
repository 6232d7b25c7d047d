// Rotation conventions and transform placement.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/loop/engine.h"
#include "platform/math/math.h"

using namespace engine;

namespace {

// Pins down the rotation conventions, the scalar and plane helpers, and how transforms place their
// children. Expected values for the maths are worked out by hand, while the cached world placement
// is compared with one recomputed from local values up the parent chain. Vectors are compared
// within 1e-4, and a failure prints both of them with a label, which tells the table-driven cases
// apart.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_TRUE(math::Approximately(a, b, 1e-4f))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, math::kForward, {1, 0, 0}},   // yaw right turns forward to +X
        {{90, 0, 0}, math::kForward, {0, -1, 0}},  // pitch 90 looks down
        {{0, 0, 90}, math::kRight, {0, 1, 0}},     // roll 90 turns right to up
        // Z first, then X, then Y: right -> up (Z) -> forward (X 90) -> +X (Y 90).
        {{90, 90, 90}, math::kRight, {1, 0, 0}},
        // up -> left (Z 90), left stays (X 90), left -> forward (Y 90).
        {{90, 90, 90}, math::kUp, {0, 0, 1}},
    };
    for (const Case& c : cases)
        ExpectNear(math::Euler(c.euler) * c.input, c.expected, "rotated");
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 100, 5}, {45, 0, 270}, {0, 180, 0}};
    for (const Vector3& e : cases) {
        Vector3 back = math::EulerAngles(math::Euler(e));
        // Compares rotations, not angles, because different euler triples can describe the same
        // rotation and the one read back need not be the one put in.
        EXPECT_TRUE(math::Approximately(math::Euler(back), math::Euler(e)))
            << e.x << "," << e.y << "," << e.z;
    }
    // With pitch far from 90 degrees and small positive angles, the very same triple is expected
    // back.
    ExpectNear(math::EulerAngles(math::Euler(10, 20, 30)), {10, 20, 30}, "angles");
}

TEST(MathTest, LookRotationTurnsForwardOntoTheDirection) {
    ExpectNear(math::LookRotation({1, 0, 0}) * math::kForward, {1, 0, 0}, "forward");
    ExpectNear(math::LookRotation({1, 0, 0}) * math::kUp, {0, 1, 0}, "up stays up");
    ExpectNear(math::EulerAngles(math::LookRotation({1, 0, 0})), {0, 90, 0}, "yaw 90");
    ExpectNear(math::EulerAngles(math::LookRotation({0, 0, -1})), {0, 180, 0}, "turned round");
    // Straight down runs along the up axis, where the cross product of the two is zero and gives
    // no sideways axis, yet forward must still land on the direction.
    ExpectNear(math::LookRotation({0, -1, 0}) * math::kForward, {0, -1, 0}, "straight down");
    // A zero vector has no direction to turn to; the result is identity, not NaN.
    EXPECT_TRUE(math::Approximately(math::LookRotation({0, 0, 0}), math::kIdentity));
}

TEST(MathTest, ScalarHelpers) {
    // Exact halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    EXPECT_EQ(math::RoundToInt(-2.5f), -2);
    EXPECT_EQ(math::RoundToInt(2.6f), 3);
    // Lerp limits the fraction to 1 and stops at 10; the unclamped form carries on to 0 + 10 * 1.5
    // = 15.
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(math::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(math::Clamp01(-3), 0);
    EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
    // A full step from 9 would reach 12, so the move stops at the target instead of passing it.
    EXPECT_FLOAT_EQ(math::MoveTowards(9, 10, 3), 10);
    EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(math::Approximately(1.0f, 1.001f));

    // The plane faces up through the origin, so a ray falling from height 5 meets it at distance
    // 5. A miss comes back as an empty result, which is why hit is asserted before it is read.
    Plane ground({0, 1, 0}, Vector3(0, 0, 0));
    auto hit = ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(*hit, 5);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}))) << "pointing away";
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}))) << "parallel";
}

TEST(TransformTest, ReparentKeepsWorldPlacementOrLocal) {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* parent = scene.CreateObject("p");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = scene.CreateObject("c");
    child->GetTransform().SetPosition({10, 0, 2});

    child->GetTransform().SetParent(&parent->GetTransform(), true);
    ExpectNear(child->GetTransform().Position(), {10, 0, 2}, "world kept");
    // The world offset from the parent is (0, 0, 2). Undoing the 90 degree yaw turns it into (-2,
    // 0, 0), and undoing the scale of 2 leaves (-1, 0, 0).
    ExpectNear(child->GetTransform().LocalPosition(), {-1, 0, 0}, "local follows");
    ExpectNear(child->GetTransform().Forward(), {0, 0, 1}, "world rotation kept");

    GameObject* other = scene.CreateObject("o");
    other->GetTransform().SetLocalPosition({1, 0, 0});
    other->GetTransform().SetParent(&parent->GetTransform(), false);
    ExpectNear(other->GetTransform().LocalPosition(), {1, 0, 0}, "local kept");
    // The parent scales (1, 0, 0) to (2, 0, 0), its yaw turns that to (0, 0, -2), and its position
    // adds 10 on X.
    ExpectNear(other->GetTransform().Position(), {10, 0, -2}, "placed by the parent");
    ExpectNear(parent->GetTransform().Right(), {0, 0, -1}, "right");

    EXPECT_EQ(other->GetTransform().SiblingIndex(), 1u);
    other->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent->GetTransform().GetChild(0), &other->GetTransform());
    // A cycle is a programmer error: it asserts naming the fix, and a
    // release build refuses it.
    EXPECT_DEBUG_DEATH(parent->GetTransform().SetParent(&child->GetTransform()),
                       "SetParent would make a cycle.*re-parent that descendant elsewhere first");
    // In a debug build the call above ran in the death test's child process. In a release build it
    // ran here, so this line is what shows that the cycle was refused.
    EXPECT_EQ(parent->GetTransform().Parent(), nullptr);
}

// The world placement from the local ones, walked up afresh: what the cache
// must always agree with.
Matrix4 WalkedWorld(const Transform& t) {
    // The matrices act from right to left on a point: scale first, then rotation, then
    // translation.
    Matrix4 local = glm::translate(Matrix4(1.0f), t.LocalPosition()) *
                    glm::mat4_cast(t.LocalRotation()) * glm::scale(Matrix4(1.0f), t.LocalScale());
    // The parent goes on the left, so a point passes through the nearest ancestor first; without a
    // parent, local and world are the same.
    return t.Parent() ? WalkedWorld(*t.Parent()) * local : local;
}
// Rotations are chained apart from the matrices because uneven scale, such as root's (2, 1, 3)
// below, would skew the directions taken from a matrix.
Quaternion WalkedRotation(const Transform& t) {
    return t.Parent() ? WalkedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

TEST(TransformTest, TheCachedWorldPlacementFollowsEveryKindOfChange) {
    Engine engine;
    Scene& scene = engine.GetScene();
    // A chain of three that is read at leaf, so a change to root has to reach leaf through mid.
    // other stands apart until it adopts mid for a while.
    Transform& root = scene.CreateObject("root")->GetTransform();
    Transform& mid = scene.CreateObject("mid", &root)->GetTransform();
    Transform& leaf = scene.CreateObject("leaf", &mid)->GetTransform();
    Transform& other = scene.CreateObject("other")->GetTransform();
    root.SetPosition({1, 2, 3});
    mid.SetLocalPosition({0, 0, 4});
    leaf.SetLocalPosition({1, 0, 0});
    other.SetPositionAndRotation({-5, 0, 0}, math::Euler(0, 45, 0));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one hierarchy, each starting from what the previous one left, so
    // moving one changes what the later ones test. For example, leaf goes from (2, 2, 7) to (8, 0,
    // 4) when root moves, to (11, 0, -1) when root turns and to (19, 0, -2) when root scales.
    const Case cases[] = {
        {"root moves",
         [&] {
             root.SetPosition({7, 0, 0});
         }},
        {"root turns", [&] { root.SetLocalRotation(math::Euler(0, 90, 0)); }},
        {"root scales",
         [&] {
             root.SetLocalScale({2, 1, 3});
         }},
        {"mid moves locally",
         [&] {
             mid.SetLocalPosition({0, 1, 0});
         }},
        {"mid turns by euler",
         [&] {
             mid.SetLocalEulerAngles({30, 0, 0});
         }},
        {"mid set in world",
         [&] {
             mid.SetPositionAndRotation({0, 0, 9}, math::Euler(0, 0, 20));
         }},
        {"mid translated",
         [&] {
             mid.Translate({1, 1, 1});
         }},
        {"mid rotated locally",
         [&] {
             mid.Rotate({0, 15, 0});
         }},
        {"mid rotated around",
         [&] {
             mid.RotateAround({0, 0, 0}, math::kUp, 40);
         }},
        {"leaf set in world", [&] { leaf.SetRotation(math::Euler(10, 20, 30)); }},
        {"mid under other, world kept", [&] { mid.SetParent(&other, true); }},
        {"mid under root, local kept", [&] { mid.SetParent(&root, false); }},
        {"mid to the scene root", [&] { mid.SetParent(nullptr); }},
        {"mid back, world kept", [&] { mid.SetParent(&root); }},
        {"other's change leaves leaf alone",
         [&] {
             other.SetPosition({0, 50, 0});
         }},
    };
    for (const Case& c : cases) {
        // Read first, so the cache is clean and the count is one a system keeps.
        leaf.Position();
        uint32_t seen = leaf.ChangeCount();
        Vector3 before = leaf.Position();
        c.change();
        // Built from local values alone, before leaf's world position is asked for again, so the
        // cache gets no help in noticing the change.
        Matrix4 expected = WalkedWorld(leaf);
        // Column 3 of a glm matrix holds the translation.
        ExpectNear(leaf.Position(), Vector3(expected[3]), c.what);
        ExpectNear(leaf.TransformPoint({0, 1, 0}), Vector3(expected * glm::vec4(0, 1, 0, 1)),
                   c.what);
        ExpectNear(leaf.Forward(), WalkedRotation(leaf) * math::kForward, c.what);
        // The count is demanded only when the position moved: turning leaf itself, for one, leaves
        // its position where it was.
        bool moved = !math::Approximately(before, leaf.Position(), 1e-6f);
        if (moved) {
            EXPECT_NE(leaf.ChangeCount(), seen) << c.what << ": moved, count must move";
        }
        if (std::string_view(c.what).starts_with("other's")) {
            // mid is back under root by now, so other is no ancestor of leaf, and a system that
            // compares counts must see no change.
            EXPECT_EQ(leaf.ChangeCount(), seen) << c.what;
        }
    }
    // Two changes in a row, the first not read: the second still shows.
    leaf.Position();
    uint32_t seen = leaf.ChangeCount();
    root.SetPosition({0, 0, 0});
    // Made while leaf is still stale from root's move; the next read must include both changes.
    mid.SetLocalPosition({3, 0, 0});
    EXPECT_NE(leaf.ChangeCount(), seen);
    ExpectNear(leaf.Position(), Vector3(WalkedWorld(leaf)[3]), "two changes");
}

}  // namespace
