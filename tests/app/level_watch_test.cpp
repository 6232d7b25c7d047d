// --watch while the game runs on a copy of the resources: a changed level
// file restarts the level with the change, straight into play; a broken one
// is reported in one line and the level goes on as it was, on the old data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/level_watch.h"
#include "platform/log/log.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using scenario::LevelPlay;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

float OnGround(const Vector3& a, const Vector3& b) {
    return engine::math::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Rewrites a file with a text replaced, and a new modification time even
// within the same clock tick.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    const auto before = fs::last_write_time(file);
    testsupport::WriteFile(file, text);
    if (fs::last_write_time(file) == before)
        fs::last_write_time(file, before + std::chrono::milliseconds(10));
}

TEST(LevelWatch, AChangedLevelRestartsWithTheChangeAndABrokenOneKeepsTheOld) {
    testsupport::TempDir copy;
    const fs::path resources = copy.Path() / "resources";
    fs::copy(testsupport::SourceDir() / "resources", resources, fs::copy_options::recursive);
    testsupport::TempDir data;
    LevelPlay play(resources, data.Path(), 0);
    ASSERT_TRUE(play.Loaded());
    play.Start();
    play.Frame();
    arcblade::LevelWatch watch(play.Session(), resources);
    EXPECT_FALSE(watch.CheckNow()) << "nothing changed yet";
    const fs::path level = resources / "levels/level_01.json";
    const std::string enemyAt =
        R"("name": "Enemy Pistol", "template": "prefabs/enemy_pistol.json", "position": [0, 0, 2])";

    // Moved enemy: the level restarts with it, in play.
    const engine::Ref<Level> before(&play.TheLevel());
    Edit(
        level, enemyAt,
        R"("name": "Enemy Pistol", "template": "prefabs/enemy_pistol.json", "position": [2, 0, 3])");
    EXPECT_TRUE(watch.CheckNow());
    play.Frames(3);
    EXPECT_FALSE(before) << "the old level is gone";
    ASSERT_NE(play.EnemyNamed("Enemy Pistol"), nullptr);
    EXPECT_LT(OnGround(play.EnemyNamed("Enemy Pistol")->GetTransform().Position(), {2, 0, 3}),
              0.3f);
    EXPECT_EQ(play.Game().GameState(), eGameState::Playing);

    // Broken: one error line naming the file; the level runs on unchanged.
    const engine::Ref<Level> running(&play.TheLevel());
    engine::LogCapture log;
    Edit(level, R"("position": [2, 0, 3])", R"("position": [2, 0, 3)");
    EXPECT_FALSE(watch.CheckNow());
    play.Frames(3);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("levels/level_01.json"), std::string::npos) << errors[0];
    EXPECT_TRUE(running) << "restarted on a broken file";
    EXPECT_EQ(play.Game().GameState(), eGameState::Playing);
    // And a later restart still has the last good layout.
    play.Game().ResetGame();
    play.Frames(2);
    ASSERT_NE(play.EnemyNamed("Enemy Pistol"), nullptr);
    EXPECT_LT(OnGround(play.EnemyNamed("Enemy Pistol")->GetTransform().Position(), {2, 0, 3}),
              0.3f);
}

}  // namespace
