// The launch solver: worked arcs under different gravities, and the inputs
// that have no real solution.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/hero/kinematic_equation.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

using engine::Vector3;

namespace {

// Checks the launch solver by comparing its results with worked arcs. Each test passes a start, a
// target, an apex height and a sample count, then inspects the returned path, velocity or time.
// Gravity is not an argument: it is set through the physics settings before solving, so the
// fixture keeps an engine and a physics world alive around each test.
class LaunchSolver : public ::testing::Test {
  protected:
    // Declared before the world, which is constructed from it and so must also be destroyed first.
    engine::Engine engine;
    engine::PhysicsWorld world{engine};
};

void ExpectPath(const std::vector<Vector3>& path, const std::vector<Vector3>& expected) {
    // Stops this helper before a shorter path could be indexed out of range; the calling test
    // still carries on.
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-3f) << "point " << i;
        EXPECT_NEAR(path[i].z, expected[i].z, 1e-3f) << "point " << i;
    }
}

TEST_F(LaunchSolver, WorkedArcsPassTheApexAndEndOnTheTarget) {
    struct Case {
        float gravity;
        Vector3 target;
        int samples;
        std::vector<Vector3> path;
    };
    // The start is not listed: point i of n lies at the fraction s = i/n of the flight. With apex
    // 2 the height is 8s(1 - s), so s = 1/6 gives 1.111 and s = 1/2 gives 2.
    const std::vector<Vector3> level = {{1, 1.111f, 0}, {2, 1.778f, 0}, {3, 2, 0},
                                        {4, 1.778f, 0}, {5, 1.111f, 0}, {6, 0, 0}};
    const Case cases[] = {
        // The shape of a level arc does not depend on how strong gravity is.
        {-9.81f, {6, 0, 0}, 6, level},
        {-20.0f, {6, 0, 0}, 6, level},
        {-1.0f, {6, 0, 0}, 6, level},
        // A target above the start: the fall is shorter than the rise.
        {-9.81f, {4, 1, 0}, 4, {{1, 1.343f, 0}, {2, 1.957f, 0}, {3, 1.843f, 0}, {4, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << ", target x " << c.target.x);
        engine::Physics::SetGravity({0, c.gravity, 0});
        auto data = KinematicEquation::CalculateLaunchData({0, 0, 0}, c.target, 2, c.samples);
        ExpectPath(data.Path, c.path);
        EXPECT_EQ(data.TargetPosition, c.target);
    }

    // Unlike the shape, time and velocity depend on gravity. Rise and fall each take sqrt(2 * 2 /
    // 9.81) = 0.6386 s, 1.2771 s together, so x speed is 6 / 1.2771 = 4.698.
    engine::Physics::SetGravity({0, -9.81f, 0});
    auto data = KinematicEquation::CalculateLaunchData({0, 0, 0}, {6, 0, 0}, 2, 6);
    EXPECT_NEAR(data.TimeToTarget, 1.2771f, 1e-4f);
    EXPECT_NEAR(data.InitialVelocity.x, 4.698f, 1e-3f);
    EXPECT_NEAR(data.InitialVelocity.y, 6.264f, 1e-3f);
    EXPECT_EQ(data.InitialVelocity.z, 0);
}

// Sets no gravity of its own, since the points of a level arc are the same under any downward
// pull.
TEST_F(LaunchSolver, AStartAwayFromTheOriginShiftsTheArcWithIt) {
    auto data = KinematicEquation::CalculateLaunchData({10, 3, -2}, {10, 3, 4}, 2, 6);
    ASSERT_EQ(data.Path.size(), 6u);
    EXPECT_NEAR(data.Path[2].y, 5, 1e-3f);  // the apex, 2 above the start
    EXPECT_NEAR(data.Path[5].x, 10, 1e-4f);
    EXPECT_NEAR(data.Path[5].y, 3, 1e-3f);
    EXPECT_NEAR(data.Path[5].z, 4, 1e-4f);
}

TEST_F(LaunchSolver, InputsWithoutARealSolutionGiveNotANumber) {
    struct Case {
        const char* what;
        Vector3 target;
        float height;
    };
    // Fall time needs the root of apex minus target height, here 2 - 3 = -1; a negative apex
    // height does the same to the rise.
    const Case cases[] = {
        {"a target above the apex", {4, 3, 0}, 2},
        {"a negative height", {4, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = KinematicEquation::CalculateLaunchData({0, 0, 0}, c.target, c.height, 4);
        EXPECT_TRUE(std::isnan(data.TimeToTarget));
        EXPECT_TRUE(std::isnan(data.InitialVelocity.x));
        EXPECT_TRUE(std::isnan(data.InitialVelocity.y));
        // The path keeps its requested length even when its points are not numbers.
        ASSERT_EQ(data.Path.size(), 4u);
        for (const Vector3& p : data.Path)
            EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    }
}

TEST_F(LaunchSolver, NoSamplesGiveAnEmptyPath) {
    for (int n : {0, -3})
        EXPECT_TRUE(
            KinematicEquation::CalculateLaunchData({0, 0, 0}, {5, 0, 0}, 1, n).Path.empty());
}

TEST_F(LaunchSolver, SolvingInPlaceReusesThePointList) {
    KinematicEquation::LaunchData data;
    // The longer path must come first: its nine points leave enough capacity for the later three,
    // so the vector need not reallocate.
    KinematicEquation::CalculateLaunchData({0, 0, 0}, {9, 0, 0}, 1, 9, data);
    const Vector3* storage = data.Path.data();
    KinematicEquation::CalculateLaunchData({0, 0, 0}, {3, 0, 0}, 1, 3, data);
    EXPECT_EQ(data.Path.data(), storage);
    // Matching a fresh solve, size included, shows that no points of the longer path remain.
    ExpectPath(data.Path, KinematicEquation::CalculateLaunchData({0, 0, 0}, {3, 0, 0}, 1, 3).Path);
}

}  // namespace
