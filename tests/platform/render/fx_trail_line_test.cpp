// Trails: recording as the object moves, expiry after their time, the
// emitting switch; lines: the strip's vertices for given points and widths,
// in world and in local space.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/fx_fixture.h"

using namespace engine;

namespace {

struct TrailTest : fxtest::FxFixture {
    GameObject* hero = Make("Hero");
    TrailRenderer* trail = hero->AddComponent<TrailRenderer>();

    // Moves the object `dx` along X, then advances the trail by `dt`.
    void Step(float dx, float dt = 0.25f) {
        Transform& t = hero->GetTransform();
        t.SetPosition(t.Position() + Vector3{dx, 0, 0});
        trail->Simulate(dt);
    }
};

TEST_F(TrailTest, PointsAreRecordedAsItMovesAndExpireAfterTheirTime) {
    trail->m_Time = 1;
    trail->m_MinVertexDistance = 0.1f;
    // Points born at 0.25, 0.5, 0.75, 1.0 of the trail's clock; at 1.25 the
    // first is 1 s old and goes, and so on.
    const size_t counts[] = {1, 2, 3, 4, 4, 4};
    for (size_t expected : counts) {
        Step(1);
        EXPECT_EQ(trail->PointCount(), expected);
    }
    EXPECT_FLOAT_EQ(trail->Points().front().position.x, 3);
    EXPECT_FLOAT_EQ(trail->Points().back().position.x, 6);
}

TEST_F(TrailTest, MovesShorterThanTheMinimumDistanceAddNoPoint) {
    trail->m_Time = 10;
    trail->m_MinVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i)
        Step(0.06f);
    // Recorded at 0.06 (first), 0.18, 0.30, 0.42, 0.54 ... every second step.
    EXPECT_EQ(trail->PointCount(), 5u);
    // With no minimum, every move is a point, but standing still is not.
    trail->m_MinVertexDistance = 0;
    Step(0.01f);
    Step(0);
    Step(0);
    EXPECT_EQ(trail->PointCount(), 6u);
}

TEST_F(TrailTest, SwitchedOffItRecordsNothingAndRunsOut) {
    trail->m_Time = 1;
    Step(1);
    Step(1);
    trail->SetEmitting(false);
    Step(1);
    EXPECT_EQ(trail->PointCount(), 2u);
    Step(1, 0.5f);
    EXPECT_EQ(trail->PointCount(), 1u);
    Step(1, 0.5f);
    EXPECT_EQ(trail->PointCount(), 0u);
    trail->SetEmitting(true);
    Step(1);
    EXPECT_EQ(trail->PointCount(), 1u);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(TrailTest, DrawnFromTheObjectBackWithWidthAndColourByAge) {
    trail->m_Time = 1;
    trail->m_WidthMultiplier = 2;
    trail->m_WidthCurve = AnimationCurve::Linear(0, 1, 1, 0);  // thinning to nothing
    trail->m_StartColor = {1, 0, 0, 1};
    trail->m_EndColor = {0, 0, 1, 1};
    // Recorded at x = 0 and 1 (ages 0.5 and 0.25 after the next frame's
    // 1/60 s is added), then the object moves on to x = 1.5.
    Step(0);
    Step(1);
    trail->Simulate(0.25f - 1.0f / 60);
    hero->GetTransform().SetPosition({1.5f, 0, 0});
    trail->SetEmitting(true);
    engine.Frame();  // records x = 1.5 as well (0.5 from the last point)
    ASSERT_EQ(batches.size(), 1u);
    std::vector<DrawVertex> v = VerticesOf(batches[0]);
    ASSERT_EQ(v.size(), 6u);  // three points, two vertices each
    // The head, at the object: age 0, full width 2, start colour.
    EXPECT_TRUE(math::Approximately((v[0].position + v[1].position) * 0.5f, {1.5f, 0, 0}, 1e-3f));
    EXPECT_NEAR(std::abs(v[1].position.y - v[0].position.y), 2.0f, 1e-3f);
    EXPECT_EQ(v[0].color, PackColor({1, 0, 0, 1}));
    // The oldest, at x = 0, 0.5 s into a 1 s life: half width, half-way colour.
    EXPECT_NEAR(v[4].position.x, 0, 1e-3f);
    EXPECT_NEAR(std::abs(v[5].position.y - v[4].position.y), 1.0f, 1e-3f);
    EXPECT_EQ(v[4].color, PackColor({0.5f, 0, 0.5f, 1}));
}

struct LineTest : fxtest::FxFixture {
    GameObject* gun = Make("Gun");
    LineRenderer* line = gun->AddComponent<LineRenderer>();
};

TEST_F(LineTest, VerticesFollowThePointsWithWidthAndColourAlongTheLength) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line->SetPositions(points, 3);
    line->SetWidth(0.2f, 0.8f);
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    engine.Frame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].key.space, DrawSpace::WorldTransparent);
    EXPECT_EQ(batches[0].indexCount, 12u);  // two segments, two triangles each
    std::vector<DrawVertex> v = VerticesOf(batches[0]);
    ASSERT_EQ(v.size(), 6u);
    struct Expect {
        float x, halfWidth, u;
        Color color;
    };
    // A third of the length at x = 1: width 0.4, a third of the way to blue.
    const Expect expect[] = {{0, 0.1f, 0, {1, 0, 0, 1}},
                             {1, 0.2f, 1.0f / 3, {2.0f / 3, 0, 1.0f / 3, 1}},
                             {3, 0.4f, 1, {0, 0, 1, 1}}};
    for (size_t i = 0; i < 3; ++i) {
        const Expect& e = expect[i];
        // Across the line and the line of sight: straight up and down here.
        EXPECT_TRUE(math::Approximately(v[i * 2].position, {e.x, -e.halfWidth, 0}, 1e-4f)) << i;
        EXPECT_TRUE(math::Approximately(v[i * 2 + 1].position, {e.x, e.halfWidth, 0}, 1e-4f)) << i;
        EXPECT_NEAR(v[i * 2].uv.x, e.u, 1e-5f);
        EXPECT_EQ(v[i * 2].uv.y, 0);
        EXPECT_EQ(v[i * 2 + 1].uv.y, 1);
        EXPECT_EQ(v[i * 2].color, PackColor(e.color)) << i;
    }
    EXPECT_NEAR(batches[0].depth, math::Distance({1.5f, 0, 0}, {0, 0, -10}), 1e-4f);
}

TEST_F(LineTest, LocalPointsMoveWithTheObjectWorldPointsDoNot) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}};
    line->SetPositions(points, 2);
    gun->GetTransform().SetPosition({0, 5, 0});
    gun->GetTransform().SetLocalScale({2, 2, 2});
    for (bool world : {true, false}) {
        line->m_UseWorldSpace = world;
        engine.Frame();
        std::vector<DrawVertex> v = VerticesOf(batches.at(0));
        ASSERT_EQ(v.size(), 4u);
        Vector3 end = world ? Vector3{1, 0, 0} : Vector3{2, 5, 0};
        EXPECT_TRUE(math::Approximately((v[2].position + v[3].position) * 0.5f, end, 1e-4f))
            << "world " << world;
        EXPECT_NEAR(math::Distance(v[3].position, v[2].position), 0.1f, 1e-4f) << "not scaled";
    }
}

TEST_F(LineTest, FewerThanTwoPointsDrawNothingAndABadIndexIsReported) {
    line->SetPositionCount(1);
    engine.Frame();
    EXPECT_TRUE(batches.empty());
    LogCapture log;
    line->SetPosition(3, {1, 2, 3});
    EXPECT_TRUE(
        log.Contains("LineRenderer on 'Gun': SetPosition(3) on a line of 1 points; ignored"));
    EXPECT_EQ(line->PositionCount(), 1u);
}

}  // namespace
