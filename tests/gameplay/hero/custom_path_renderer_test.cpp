// The trajectory preview: dots from the pool on the arc's points, the end
// marker on a target, and everything back in the pool after Hide.

#include <cmath>
#include <limits>

#include "tests/gameplay/hero/hero_fixture.h"

namespace hero_test {
namespace {

class PathPreview : public HeroWorld {
  protected:
    PathPreview() {
        GameObject* go = Scene().CreateObject("Preview");
        go->GetTransform().SetPosition({0, 0, -1});
        end = Child(go, "End Marker", {0, 0.5f, 0});
        end->SetActive(false);
        renderer = go->AddComponent<CustomPathRenderer>();
        renderer->m_EndObject = end;
    }
    // Lets every staggered tween finish.
    void Settle() { Frames(40); }
    size_t DotsLent() { return Pool().ActiveObjects[ePoolType::Dot].List.size(); }

    GameObject* end = nullptr;
    CustomPathRenderer* renderer = nullptr;
    const std::vector<Vector3> path = {{0, 1, 1}, {0, 1.5f, 2}, {0, 1, 3}, {0, 0, 4}};
};

TEST_F(PathPreview, ATargetPutsTheEndMarkerOnTheLastPointInsteadOfADot) {
    for (bool hasTarget : {true, false}) {
        SCOPED_TRACE(hasTarget ? "with a target" : "without a target");
        renderer->UpdatePath(path, hasTarget);
        Settle();
        const size_t dots = hasTarget ? path.size() - 1 : path.size();
        ASSERT_EQ(renderer->DotList().size(), dots);
        for (size_t i = 0; i < dots; ++i) {
            GameObject* dot = renderer->DotList()[i].Get();
            ASSERT_TRUE(dot && dot->ActiveSelf());
            EXPECT_TRUE(engine::math::Approximately(dot->GetTransform().Position(), path[i]));
            EXPECT_TRUE(engine::math::Approximately(dot->GetTransform().LocalScale(), {1, 1, 1}));
        }
        EXPECT_EQ(end->ActiveSelf(), hasTarget);
        if (hasTarget) {
            EXPECT_TRUE(engine::math::Approximately(end->GetTransform().Position(), path.back()));
        }
        EXPECT_EQ(DotsLent(), dots);
    }
}

TEST_F(PathPreview, DotsGlideOutOneAfterAnother) {
    renderer->UpdatePath(path, false);
    engine.Frame();
    // After one frame the first dot has set off, the last still waits at the
    // renderer's position at half size.
    const auto& dots = renderer->DotList();
    ASSERT_EQ(dots.size(), path.size());
    EXPECT_NE(dots[0]->GetTransform().Position(), Vector3(0, 0, -1));
    EXPECT_EQ(dots[3]->GetTransform().Position(), Vector3(0, 0, -1));
    EXPECT_EQ(dots[3]->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(PathPreview, PointsThatAreNotANumberGetNoDot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    renderer->UpdatePath({{nan, nan, nan}, {0, 1, 2}, {nan, nan, nan}}, false);
    EXPECT_EQ(renderer->DotList().size(), 1u);
}

TEST_F(PathPreview, HideReturnsEveryDotAndHidesTheEndMarker) {
    // More dots than the pool was made with: it grows, and takes all back.
    std::vector<Vector3> longPath;
    for (int i = 1; i <= 9; ++i)
        longPath.push_back({0, 1, float(i)});
    renderer->UpdatePath(longPath, true);
    Settle();
    ASSERT_EQ(DotsLent(), 8u);
    renderer->Hide();
    EXPECT_EQ(DotsLent(), 0u);
    EXPECT_TRUE(renderer->DotList().empty());
    for (const auto& dot : Pool().AvailableObjects[ePoolType::Dot].List)
        EXPECT_FALSE(dot->ActiveSelf());
    EXPECT_FALSE(end->ActiveSelf());
    EXPECT_EQ(end->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    // Stale glides do not drag returned dots about.
    Settle();
    for (const auto& dot : Pool().AvailableObjects[ePoolType::Dot].List)
        EXPECT_EQ(dot->GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(PathPreview, RebuildingEveryStepLendsNoMoreThanOnePathOfDots) {
    for (int step = 0; step < 20; ++step) {
        renderer->UpdatePath(path, true);
        engine.Frame();
    }
    EXPECT_EQ(DotsLent(), path.size() - 1);
    EXPECT_EQ(Pool().AvailableObjects[ePoolType::Dot].List.size() + DotsLent(), 4u);
}

// A straight row of n points at height h, one unit apart along z.
std::vector<Vector3> Row(int n, float h = 1) {
    std::vector<Vector3> row;
    for (int i = 1; i <= n; ++i)
        row.push_back({0, h, float(i)});
    return row;
}

TEST_F(PathPreview, RedrawsKeepTheDotsOutAndLendOrReturnOnlyTheDifference) {
    struct Step {
        int points;
        bool hasTarget;
    };
    // Growing past the pool's four, shrinking, the target coming and going.
    const Step steps[] = {{4, false}, {7, true}, {7, false}, {2, true}, {5, false}, {1, true}};
    std::vector<GameObject*> before;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.points << " points, target " << step.hasTarget);
        const std::vector<Vector3> row = Row(step.points, 1 + 0.1f * float(step.points));
        renderer->UpdatePath(row, step.hasTarget);
        const size_t dots = step.hasTarget ? row.size() - 1 : row.size();
        ASSERT_EQ(renderer->DotList().size(), dots);
        EXPECT_EQ(DotsLent(), dots);
        // The dots already out stay out, in their places along the arc.
        for (size_t i = 0; i < std::min(dots, before.size()); ++i)
            EXPECT_EQ(renderer->DotList()[i].Get(), before[i]) << "dot " << i;
        Settle();
        before.clear();
        for (size_t i = 0; i < dots; ++i) {
            GameObject* dot = renderer->DotList()[i].Get();
            before.push_back(dot);
            EXPECT_TRUE(engine::math::Approximately(dot->GetTransform().Position(), row[i]));
            EXPECT_TRUE(engine::math::Approximately(dot->GetTransform().LocalScale(), {1, 1, 1}));
        }
        EXPECT_EQ(end->ActiveSelf(), step.hasTarget);
        if (step.hasTarget) {
            EXPECT_TRUE(engine::math::Approximately(end->GetTransform().Position(), row.back()));
        }
        // Whatever is not out is free and parked.
        for (const auto& free : Pool().AvailableObjects[ePoolType::Dot].List)
            EXPECT_FALSE(free->ActiveSelf());
    }
    renderer->Hide();
    EXPECT_EQ(DotsLent(), 0u);
    EXPECT_FALSE(end->ActiveSelf());
}

TEST_F(PathPreview, WhileAimingTheDotsFollowTheArcStepByStep) {
    // Once out, the dots and the end marker sit on the points of every
    // redraw at once: the arc the player sees is the one the release flies.
    renderer->UpdatePath(Row(4), true);
    Settle();
    for (int step = 0; step < 10; ++step) {
        const std::vector<Vector3> row = Row(4, 1 + 0.05f * float(step));
        renderer->UpdatePath(row, true);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(engine::math::Approximately(
                renderer->DotList()[i]->GetTransform().Position(), row[i]));
        EXPECT_TRUE(engine::math::Approximately(end->GetTransform().Position(), row.back()));
        engine.Frame();
        EXPECT_TRUE(engine::math::Approximately(renderer->DotList()[2]->GetTransform().LocalScale(),
                                                {1, 1, 1}));
    }
}

TEST_F(PathPreview, DotsTakenBackByALevelResetAreLentAfresh) {
    renderer->UpdatePath(Row(3), false);
    Settle();
    Pool().OnCoreLoop_Reset();
    EXPECT_EQ(DotsLent(), 0u);
    renderer->UpdatePath(Row(3), false);
    ASSERT_EQ(renderer->DotList().size(), 3u);
    EXPECT_EQ(DotsLent(), 3u);
    Settle();
    for (size_t i = 0; i < 3; ++i) {
        GameObject* dot = renderer->DotList()[i].Get();
        EXPECT_TRUE(dot->ActiveSelf());
        EXPECT_TRUE(engine::math::Approximately(dot->GetTransform().Position(), Row(3)[i]));
    }
}

TEST(PathPreviewFirstClear, OnlyMakesTheListAndLeavesTheEndMarkerAlone) {
    engine::Engine engine;
    GameObject* go = engine.GetScene().CreateObject("Preview");
    go->SetActive(false);  // no enable yet, so no clearing yet
    GameObject* end = engine.GetScene().CreateObject("End", &go->GetTransform());
    end->GetTransform().SetLocalPosition({1, 2, 3});
    auto* renderer = go->AddComponent<CustomPathRenderer>();
    renderer->m_EndObject = end;
    EXPECT_FALSE(renderer->HasDotList());
    renderer->ClearPath();
    EXPECT_TRUE(renderer->HasDotList());
    EXPECT_TRUE(end->ActiveSelf());
    EXPECT_EQ(end->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace hero_test
