// The real scene, headless: which level start-up loads, how a win moves on
// to the next level, and that progress outlives the process, a kill right
// after the win and a damaged settings file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/storage/storage_manager.h"
#include "gameplay/level/level.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"

using QuillfenSDK::GameManager;

namespace {

// One run of the game on a data folder: the whole session and its scene.
class GameRun {
  public:
    // The load result is kept rather than asserted here, because gtest's ASSERT macros return from
    // the function and can't be used in a constructor. One frame is run straight away, so the
    // tests look at a scene that has already been stepped once.
    explicit GameRun(const std::filesystem::path& data) : m_Session(Options(data)) {
        m_Loaded = m_Session.LoadMainScene();
        m_Session.Engine().Frame();
    }
    bool Loaded() const { return m_Loaded; }
    GameManager& Game() { return *GameManager::Instance(); }
    StorageManager& Storage() { return *StorageManager::Instance(); }
    // The name of the level object in the scene, or "" without one.
    std::string LevelName() {
        return Game().CurrentLevel ? Game().CurrentLevel->Name() : std::string();
    }
    // Counts the level objects in the scene itself. LevelName follows the manager's pointer, so a
    // finished level left behind would show up here and not there.
    size_t LevelCount() { return m_Session.Engine().GetScene().FindObjectsOfType<Level>().size(); }
    void Frame() { m_Session.Engine().Frame(); }

  private:
    // Static, because it runs in the initialiser list, before the members exist.
    static arcblade::GameSessionOptions Options(const std::filesystem::path& data) {
        arcblade::GameSessionOptions o;
        o.dataFolder = data;
        return o;
    }
    arcblade::GameSession m_Session;
    bool m_Loaded = false;
};

class LevelProgressScenario : public ::testing::Test {
  protected:
    // Comes before the session: the modulo test reads GameConfig before it makes its first
    // GameRun.
    void SetUp() override { testsupport::UseShippedGame(); }
    // The names of the shipped level templates, in list order.
    std::vector<std::string> ShippedLevels() {
        std::vector<std::string> names;
        // A broken template still takes a slot, so an index into the names stays an index into the
        // config's list.
        for (const auto& t : QuillfenSDK::GameConfig::Instance()->Levels.Levels)
            names.push_back(t.Get() && t->Root() ? t->Root()->Name() : "<broken>");
        return names;
    }
    testsupport::TempDir data;
};

TEST_F(LevelProgressScenario, StartUpWinAndResumeOnTheSameDataFolder) {
    std::vector<std::string> levels;
    {
        // The two values differ on purpose: resuming at 1 shows that the highest level was used,
        // not the stored current one. The inner scope closes this store before the game opens the
        // same folder.
        engine::SettingsStore seed(data.Path());
        seed.SetInt("HighScoreLevel", 1);
        seed.SetInt("CurrentLevel", 0);
    }
    {
        engine::LogCapture log;
        GameRun run(data.Path());
        ASSERT_TRUE(run.Loaded());
        // The streamed part is evaluated when the check fails, so there is an error at [0] to
        // read.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Texts(engine::LogLevel::Error)[0];
        levels = ShippedLevels();
        // Levels 1 and 2 must have different indexes: with two templates they give 1 and 0, with
        // three 1 and 2. A single template would give 0 for both.
        ASSERT_GE(levels.size(), 2u);

        // Start-up resumes at the highest level reached.
        EXPECT_EQ(run.Storage().CurrentLevel(), 1);
        EXPECT_EQ(run.LevelName(), levels[1 % levels.size()]);
        EXPECT_EQ(run.Game().GameState(), eGameState::Idle);
        // The scene's pool is prebaked: taken over as it is, nothing made.
        auto* pool = QuillfenSDK::PoolManager::Instance();
        EXPECT_EQ(pool->AvailableObjects[ePoolType::Bullet].List.size(), 8u);
        EXPECT_EQ(pool->AvailableObjects[ePoolType::Dot].List.size(), 20u);

        run.Game().StartGame();
        EXPECT_EQ(run.Game().GameState(), eGameState::Playing);
        run.Game().LevelCompleted();
        EXPECT_EQ(run.Storage().CurrentLevel(), 2);
        EXPECT_EQ(run.Storage().HighScoreLevel(), 2);
        // The stored level has moved on by now; the scene is checked after this reset and one more
        // frame.
        run.Game().ResetGame();
        run.Frame();
        EXPECT_EQ(run.LevelName(), levels[2 % levels.size()]);
        EXPECT_EQ(run.LevelCount(), 1u) << "the level just won is gone";
    }
    // A new engine on the same folder picks up where the last one stopped.
    GameRun again(data.Path());
    EXPECT_EQ(again.Storage().CurrentLevel(), 2);
    EXPECT_EQ(again.LevelName(), levels[2 % levels.size()]);
}

TEST_F(LevelProgressScenario, TheStoredLevelPicksTheTemplateModuloTheListOrTheTutorial) {
    const auto& config = QuillfenSDK::GameConfig::Instance()->Levels;
    const std::vector<std::string> levels = ShippedLevels();
    const int n = int(levels.size());
    ASSERT_GE(n, 2);
    const std::string tutorial = config.TutorialLevel->Root()->Name();
    struct Case {
        int stored;
        std::string expected;
    };
    // With n = 3, the stored levels 2, 3 and 7 give indexes 2, 0 and 1. Negative ones can't go
    // through the modulo: in C++ -7 % 3 is -1, no valid index.
    const Case cases[] = {{0, levels[0]}, {n - 1, levels[size_t(n - 1)]},
                          {n, levels[0]}, {2 * n + 1, levels[1]},
                          {-1, tutorial}, {-7, tutorial}};
    for (const Case& c : cases) {
        testsupport::TempDir folder;
        {
            engine::SettingsStore seed(folder.Path());
            seed.SetInt("HighScoreLevel", c.stored);
            seed.SetInt("CurrentLevel", c.stored);
        }
        GameRun run(folder.Path());
        EXPECT_EQ(run.LevelName(), c.expected) << "stored level " << c.stored;
    }
}

TEST_F(LevelProgressScenario, AWinSurvivesAKillRightAfterIt) {
    {
        engine::SettingsStore seed(data.Path());
        seed.SetInt("HighScoreLevel", 3);
    }
    // The seeding store is closed before the fork, since an open SQLite connection must not be
    // carried into a child.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        GameRun run(data.Path());
        run.Game().StartGame();
        run.Game().LevelCompleted();
        // The win must have left the process by the time LevelCompleted returns. Data already
        // handed to the system survives this signal, so the test covers a killed process, not a
        // power cut.
        raise(SIGKILL);  // no quit, no destructor, no flush
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that exits by itself or crashes with another signal fails here, before the store is
    // read.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::SettingsStore after(data.Path());
    EXPECT_EQ(after.GetInt("CurrentLevel", -1), 4);
    EXPECT_EQ(after.GetInt("HighScoreLevel", -1), 4);
}

TEST_F(LevelProgressScenario, ADamagedSettingsFileIsMovedAsideAndPlayGoesOn) {
    // Non-empty on purpose: SQLite takes a zero-length file for a new database, while this one
    // lacks its header.
    testsupport::WriteFile(data.Path() / "prefs.sqlite", std::string(4096, 'x'));
    std::string levelName;
    {
        engine::LogCapture log;
        GameRun run(data.Path());
        EXPECT_TRUE(log.Contains("prefs.sqlite"));
        // As for a new player: the tutorial.
        EXPECT_EQ(run.Storage().CurrentLevel(), -1);
        levelName = run.LevelName();
        EXPECT_FALSE(levelName.empty());
        run.Game().StartGame();
        run.Game().LevelCompleted();
    }
    size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) ++aside;
    EXPECT_EQ(aside, 1u);
    engine::SettingsStore after(data.Path());
    // The win moves the tutorial's -1 to 0. The fallback of -1 would give away a win that was
    // never stored.
    EXPECT_EQ(after.GetInt("CurrentLevel", -1), 0);
}

}  // namespace
