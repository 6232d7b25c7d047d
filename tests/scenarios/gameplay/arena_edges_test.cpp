// The arenas hold a missed launch: a full-length fling in any direction
// meets an edge and the hero comes down on the floor, in every shipped level
// (read from the level list, so new levels are covered too). A hero that
// does get off the floor fails at once, without a long fall into the sky,
// and the camera stays on the arena.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/config/game_config.h"
#include "platform/physics/collider.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

// Stored level numbers of every shipped level: the tutorial, then the list.
std::vector<int> ShippedLevels() {
    testsupport::UseShippedGame();
    std::vector<int> levels{-1};
    const QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    const int count = config ? int(config->Levels.Levels.size()) : 0;
    for (int i = 0; i < count; ++i)
        levels.push_back(i);
    return levels;
}

// The level's floor, from its "Ground" object.
struct Floor {
    float minX, maxX, minZ, maxZ;
    bool Holds(const Vector3& p) const {
        return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ && p.y > -0.5f;
    }
};

Floor FloorOf(LevelPlay& play) {
    engine::GameObject* ground = play.Scene().FindObject("Ground");
    EXPECT_NE(ground, nullptr);
    if (!ground) return {};
    const Vector3 c = ground->GetTransform().Position();
    const Vector3 s = ground->GetTransform().LossyScale();
    return {c.x - s.x / 2, c.x + s.x / 2, c.z - s.z / 2, c.z + s.z / 2};
}

// The level with its enemies and deadly hazards stood down, so only the
// arena's edges act on the hero (the fall below stays).
std::unique_ptr<LevelPlay> EmptyArena(const std::filesystem::path& data, int level) {
    auto play = std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data, level);
    EXPECT_TRUE(play->Loaded());
    play->Start();
    play->Frame();
    play->StandDownEnemies();
    for (engine::Collider* c : play->Scene().FindObjectsOfType<engine::Collider>()) {
        engine::GameObject& go = c->GetGameObject();
        if (go.CompareTag("Obstacle") && go.Name() != "Fall") go.SetActive(false);
    }
    return play;
}

TEST(ArenaEdges, AFullLengthFlingInEveryDirectionStaysOnTheFloor) {
    const std::vector<int> levels = ShippedLevels();
    const float longest = QuillfenSDK::GameConfig::Instance()->Player.MaxAimRange;
    for (int level : levels) {
        SCOPED_TRACE("stored level " + std::to_string(level));
        testsupport::TempDir data;
        auto play = EmptyArena(data.Path(), level);
        const Floor floor = FloorOf(*play);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("direction " + std::to_string(i * 30) + " degrees");
            const float a = float(i) * 30.0f * 3.14159265f / 180.0f;
            const Vector3 from = play->Hero().GetTransform().Position();
            play->FlingTowards(from + Vector3(std::sin(a), 0, std::cos(a)) * longest, 1.0f,
                               longest);
            play->RunUntil([&] { return play->Still(); }, 6);
            ASSERT_FALSE(play->Hero().IsDead) << "launched from " << from.x << ", " << from.z;
            const Vector3 at = play->Hero().GetTransform().Position();
            EXPECT_TRUE(floor.Holds(at)) << "came down at " << at.x << ", " << at.y << ", " << at.z;
        }
    }
}

TEST(ArenaEdges, AHeroOffTheFloorFailsWithinASecond) {
    testsupport::TempDir data;
    auto play = std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data.Path(), 0);
    ASSERT_TRUE(play->Loaded());
    play->Start();
    play->Frame();
    bool failed = false;
    auto token = GameManager::OnLevelFailed.Add([&] { failed = true; });
    // Off the floor beside it, as a hero knocked over the edge would be.
    const Floor floor = FloorOf(*play);
    const Vector3 outside(floor.maxX + 3, 0, 0);
    play->Teleport(outside);
    EXPECT_TRUE(play->RunUntil([&] { return play->Hero().IsDead; }, 1.0f));
    EXPECT_TRUE(failed);
    EXPECT_GT(play->Hero().GetTransform().Position().y, -5.0f) << "a long way down first";
    // The camera stays on the arena while the failed screen comes.
    play->Frames(90);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 middle((floor.minX + floor.maxX) / 2, 0, (floor.minZ + floor.maxZ) / 2);
    const Vector3 seen = camera->WorldToScreenPoint(middle);
    EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < engine::Screen::Width() && seen.y > 0 &&
                seen.y < engine::Screen::Height())
        << "the floor's middle at (" << seen.x << ", " << seen.y << ")";
    GameManager::OnLevelFailed.Remove(token);
}

}  // namespace
}  // namespace scenario
