// The levels whose finish stands inside a keep: the finish wins whatever
// is left alive, so the keep's walls must hold every launch and its one door
// must be held by an enemy. Aimed at the finish from in front of the wall
// the hero stays outside; from in front of the door the launch meets the
// guard, and only with the guard down does the next launch reach the finish.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/config/game_config.h"
#include "platform/physics/collider.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

struct Keep {
    const char* level;  // file in the level list
    const char* guard;  // the enemy in the door
};

// Printed by its file, not its bytes (two addresses that change every run).
void PrintTo(const Keep& keep, std::ostream* out) {
    *out << keep.level;
}

const Keep kKeeps[] = {
    {"levels/level_gatehouse.json", "Enemy Door Guard"},
    {"levels/level_gauntlet.json", "Enemy Door Guard"},
};

// The stored level that plays `file`, or -1 when the list lacks it.
int StoredLevelOf(const std::string& file) {
    testsupport::UseShippedGame();
    const QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    if (!config) return -1;
    const auto& levels = config->Levels.Levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Path() == file) return int(i);
    return -1;
}

class KeepLevels : public ::testing::TestWithParam<Keep> {
  protected:
    void SetUp() override {
        const int stored = StoredLevelOf(GetParam().level);
        ASSERT_GE(stored, 0) << GetParam().level << " is not in the level list";
        play = std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data.Path(),
                                           stored);
        ASSERT_TRUE(play->Loaded());
        play->Start();
        play->Frame();
        finish = play->Scene().FindObject("Finish");
        guard = play->EnemyNamed(GetParam().guard);
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(guard, nullptr);
    }
    ~KeepLevels() override { GameManager::OnLevelCompleted.Remove(completedToken); }

    // Everyone but the guard taken out without a kill, so nothing else
    // shoots or blocks the way.
    void StandDownAllBut(const Enemy* keep) {
        for (const auto& e : play->TheLevel().Enemies)
            if (e && e.Get() != keep) e->GetGameObject().SetActive(false);
    }
    Vector3 Door() const { return guard->GetTransform().Position(); }
    Vector3 Goal() const { return finish->GetTransform().Position(); }
    void FlingAtFinish() {
        play->FlingTowards(Goal(), 0.3f, play->GroundDistance(Goal()));
        play->RunUntil([&] { return completed || play->Still(); }, 6);
    }

    testsupport::TempDir data;
    std::unique_ptr<LevelPlay> play;
    engine::GameObject* finish = nullptr;
    Enemy* guard = nullptr;
    bool completed = false;
    engine::Event<>::Token completedToken =
        GameManager::OnLevelCompleted.Add([this] { completed = true; });
};

TEST_P(KeepLevels, TheWallsHoldALaunchAtTheFinishFromBesideTheDoor) {
    // The door open and the hazards still: only the walls stand between.
    StandDownAllBut(nullptr);
    for (engine::Collider* c : play->Scene().FindObjectsOfType<engine::Collider>()) {
        engine::GameObject& go = c->GetGameObject();
        if (go.CompareTag("Obstacle") && go.Name() != "Fall") go.SetActive(false);
    }
    for (float x : {-4.0f, -2.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE("launched from x " + std::to_string(x));
        play->Teleport(Vector3(x, 0, Door().z - 2.5f));
        play->Frames(2);
        FlingAtFinish();
        EXPECT_FALSE(completed);
        EXPECT_FALSE(play->Hero().IsDead);
        EXPECT_LT(play->Hero().GetTransform().Position().z, Door().z) << "inside the keep";
    }
}

TEST_P(KeepLevels, TheDoorIsHeldUntilItsGuardIsDown) {
    StandDownAllBut(guard);
    play->Teleport(Vector3(Door().x, 0, Door().z - 3.0f));
    play->Frames(2);
    FlingAtFinish();
    EXPECT_TRUE(guard->IsDead) << "the launch went past the guard";
    EXPECT_FALSE(completed);
    ASSERT_FALSE(play->Hero().IsDead);

    // Through the open door the finish wins, with the stood-down enemies
    // never fought.
    FlingAtFinish();
    EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(Shipped, KeepLevels, ::testing::ValuesIn(kKeeps),
                         [](const ::testing::TestParamInfo<Keep>& param) {
                             std::string name = param.param.level;
                             name = name.substr(name.find("level_") + 6);
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace scenario
