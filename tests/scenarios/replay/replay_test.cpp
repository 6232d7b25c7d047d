// A run recorded frame by frame and played back: the same touches at the
// same moments, with the same frame durations, end the same way (the same
// kills, outcome and stored values), in the game and through the program's
// --replay; a recording that can't be trusted stops the program at once.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_recorder.h"
#include "platform/input/input_replay.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

// Frames of the lengths a busy phone gives: never two alike in a row.
class UnevenClock final : public engine::Clock {
  public:
    double BeginFrame(int) override {
        static constexpr std::array<double, 5> kSeconds{1.0 / 60, 1.0 / 23, 1.0 / 144, 0.021,
                                                        1.0 / 37};
        return kSeconds[m_Next++ % kSeconds.size()];
    }

  private:
    size_t m_Next = 0;
};

// Every stored value, by key.
std::map<std::string, std::string> StoredValues(const std::filesystem::path& data) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}

struct Outcome {
    long long frames = 0;
    double gameTime = 0;
    int kills = 0;
    int enemiesAlive = 0;
    bool heroDead = false;
    eGameState state = eGameState::Idle;
    std::map<std::string, std::string> stored;
};

Outcome OutcomeOf(LevelPlay& play, const std::filesystem::path& data) {
    Outcome o;
    o.frames = play.Session().Engine().GetTime().frameCount;
    o.gameTime = play.Session().Engine().GetTime().gameTime;
    o.enemiesAlive = play.TheLevel().CountAlive();
    o.kills = play.TheLevel().EnemyCount() - o.enemiesAlive;
    o.heroDead = play.Hero().IsDead;
    o.state = play.Game().GameState();
    o.stored = StoredValues(data);
    return o;
}

class Replay : public ::testing::Test {
  protected:
    const std::filesystem::path resources = testsupport::SourceDir() / "resources";
    testsupport::TempDir recordedData, replayedData, files;
};

// The player's run: level 0, a fling into the only enemy, then a second
// of the win. `clock` null: even frames of 1/60 s.
Outcome RecordAWin(const std::filesystem::path& resources, const std::filesystem::path& data,
                   std::unique_ptr<engine::Clock> clock, engine::InputRecorder& recorder) {
    LevelPlay play(resources, data, 0, [&](arcblade::GameSessionOptions& options) {
        options.clock = recorder.WrapClock(std::move(clock));
        options.input = recorder.WrapInput(std::move(options.input));
    });
    EXPECT_TRUE(play.Loaded());
    play.Start();
    play.Frame();
    Enemy* enemy = play.EnemyNamed("Enemy Pistol");
    EXPECT_NE(enemy, nullptr);
    if (!enemy) return {};
    play.FlingTowards(enemy->GetTransform().Position());
    EXPECT_TRUE(play.RunUntil([&] { return enemy->IsDead; }, 10));
    play.Frames(60);
    return OutcomeOf(play, data);
}

// The same session made again, fed by the recording instead of a player.
Outcome ReplayIt(const std::filesystem::path& resources, const std::filesystem::path& data,
                 const engine::InputRecording& recording) {
    std::unique_ptr<engine::InputBackend> unused;
    LevelPlay play(resources, data, 0, [&](arcblade::GameSessionOptions& options) {
        options.clock = std::make_unique<engine::ReplayClock>(recording, 1.0 / 60, false);
        unused = std::move(options.input);
        options.input = std::make_unique<engine::ReplayInput>(recording, nullptr);
    });
    EXPECT_TRUE(play.Loaded());
    play.Start();  // as the recorded run did, on the same frame
    play.Frames(int(recording.frames.size()) - 1);
    return OutcomeOf(play, data);
}

TEST_F(Replay, ARecordedWinReplaysToTheSameEndAtEvenAndUnevenFrameRates) {
    for (bool uneven : {false, true}) {
        SCOPED_TRACE(uneven ? "uneven frames" : "even frames");
        testsupport::TempDir recorded, replayed;
        engine::InputRecorder recorder;
        Outcome was = RecordAWin(resources, recorded.Path(),
                                 uneven ? std::make_unique<UnevenClock>() : nullptr, recorder);
        ASSERT_EQ(was.state, eGameState::Completed);
        ASSERT_EQ(was.enemiesAlive, 0);

        // Through the file, as the program writes and reads it.
        std::string error;
        const std::filesystem::path file = files.Path() / "win.json";
        ASSERT_TRUE(recorder.Save(file, error)) << error;
        engine::InputRecording recording;
        ASSERT_TRUE(engine::InputRecording::LoadStrict(file, "win.json", recording, error))
            << error;
        ASSERT_EQ(static_cast<long long>(recording.frames.size()), was.frames);

        Outcome is = ReplayIt(resources, replayed.Path(), recording);
        EXPECT_EQ(is.frames, was.frames);
        EXPECT_DOUBLE_EQ(is.gameTime, was.gameTime);
        EXPECT_EQ(is.kills, was.kills);
        EXPECT_EQ(is.enemiesAlive, 0);
        EXPECT_EQ(is.heroDead, was.heroDead);
        EXPECT_EQ(is.state, was.state);
        EXPECT_EQ(is.stored, was.stored);
        EXPECT_EQ(is.stored["CurrentLevel"], "1");
    }
}

// The player's way through the real interface, recorded: a tap on the
// welcome screen, then a press on the touch area, a drag and a release
// that launch the hero into level 1's only enemy. `clock` null: even frames.
Outcome RecordThroughTheInterface(const std::filesystem::path& resources,
                                  const std::filesystem::path& data,
                                  std::unique_ptr<engine::Clock> clock,
                                  engine::InputRecorder& recorder) {
    LevelPlay play(resources, data, 0, [&](arcblade::GameSessionOptions& options) {
        options.clock = recorder.WrapClock(std::move(clock));
        options.input = recorder.WrapInput(std::move(options.input));
    });
    EXPECT_TRUE(play.Loaded());
    recorder.Recording().level = 0;
    play.Press(kCentre);  // the welcome screen's "tap to play"
    play.Release();
    EXPECT_EQ(play.Game().GameState(), eGameState::Playing) << "the tap started the level";
    play.Frames(10);
    Enemy* enemy = play.EnemyNamed("Enemy Pistol");
    EXPECT_NE(enemy, nullptr);
    if (!enemy) return {};
    play.FlingTowards(enemy->GetTransform().Position());
    EXPECT_TRUE(play.RunUntil([&] { return enemy->IsDead; }, 10));
    play.Frames(30);
    return OutcomeOf(play, data);
}

// Runs the program headless on a recording.
testsupport::ProgramRun RunReplay(const std::filesystem::path& recording,
                                  const std::filesystem::path& data) {
    return testsupport::RunProgram(
        ARCBLADE_EXE, {"--headless", "--replay", recording.string(), "--data-dir", data.string(),
                       "--log-level", "error"});
}

// The program's summary says the run ended with level 1 won.
void ExpectAWin(const testsupport::ProgramRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"game state: Completed\n", "stored level: 1\n", "enemies alive: 0\n", "hero dead: no\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

TEST_F(Replay, AWinThroughTheInterfaceReplaysInTheProgramToTheSameEndAtAnyFrameRate) {
    for (bool uneven : {false, true}) {
        SCOPED_TRACE(uneven ? "uneven frames" : "even frames");
        testsupport::TempDir recorded, replayed;
        engine::InputRecorder recorder;
        Outcome was =
            RecordThroughTheInterface(resources, recorded.Path(),
                                      uneven ? std::make_unique<UnevenClock>() : nullptr, recorder);
        ASSERT_EQ(was.state, eGameState::Completed);
        std::string error;
        const std::filesystem::path file = files.Path() / "interface.json";
        ASSERT_TRUE(recorder.Save(file, error)) << error;
        // To refresh the committed recording after level 1 changes, run this
        // test with REPLAY_FIXTURE_OUT naming
        // tests/scenarios/replay/fixtures/win_level_1.json.
        if (const char* out = std::getenv("REPLAY_FIXTURE_OUT"); out && uneven)
            std::filesystem::copy_file(file, out,
                                       std::filesystem::copy_options::overwrite_existing);

        testsupport::ProgramRun run = RunReplay(file, replayed.Path());
        ExpectAWin(run);
        EXPECT_NE(run.out.find("frames: " + std::to_string(was.frames) + "\n"), std::string::npos)
            << run.out;
        EXPECT_EQ(StoredValues(replayed.Path()), was.stored);
    }
}

// A recording kept with the tests: a player's win of level 1 at an uneven
// frame rate, tap, drag and release through the interface.
TEST_F(Replay, TheCommittedWinOfLevel1StillWinsIt) {
    testsupport::ProgramRun run =
        RunReplay(testsupport::SourceDir() / "tests/scenarios/replay/fixtures/win_level_1.json",
                  replayedData.Path());
    ExpectAWin(run);
    engine::SettingsStore store(replayedData.Path());
    EXPECT_EQ(store.GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(store.GetInt("HighScoreLevel", -1), 1);
}

TEST_F(Replay, TheProgramPlaysTheRecordedFramesWithTheirDurationsAndStops) {
    // Nothing touched: the welcome screen waits, for 3 + 2 frames of 0.05
    // and 0.02 s, then the run ends where the recording does.
    const std::filesystem::path file = files.Path() / "idle.json";
    testsupport::WriteFile(file,
                           R"({"frames": [{"frames": 3, "dt": 0.05}, {"frames": 2, "dt": 0.02}]})");
    testsupport::ProgramRun run = RunReplay(file, replayedData.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("frames: 5\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("simulated time: 0.190 s"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("game state: Idle\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("enemies alive: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("hero dead: no\n"), std::string::npos) << run.out;
}

// A recording can say any level; replayed, it must not change the player's
// own progress. Without --data-dir it plays on a throwaway copy of the
// player's store, removed at the end; with one it keeps what it stores.
TEST_F(Replay, AReplayPlaysOnAThrowawayCopyOfThePlayersStoreUnlessTheFolderIsGiven) {
    testsupport::TempDir home, temp;
    const std::filesystem::path own = home.Path() / "Arcblade" / "Arcblade";
    {
        engine::SettingsStore store(own);
        store.SetInt("CurrentLevel", 2);
        store.SetInt("HighScoreLevel", 2);
    }
    const std::filesystem::path file = files.Path() / "far.json";
    testsupport::WriteFile(file, R"({"level": 1000000, "frames": [{"frames": 3}]})");
    auto setEnv = [](const char* name, const std::string& value) {
        const char* was = std::getenv(name);
        std::string old = was ? was : "";
        ::setenv(name, value.c_str(), 1);
        return std::pair<bool, std::string>(was != nullptr, old);
    };
    const auto xdg = setEnv("XDG_DATA_HOME", home.Str());
    const auto tmp = setEnv("TMPDIR", temp.Str());
    testsupport::ProgramRun run = testsupport::RunProgram(
        ARCBLADE_EXE, {"--headless", "--replay", file.string(), "--log-level", "error"});
    for (auto [name, was] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"TMPDIR", tmp}}) {
        if (was.first)
            ::setenv(name, was.second.c_str(), 1);
        else
            ::unsetenv(name);
    }
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stored level: 1000000\n"), std::string::npos) << run.out;
    {
        engine::SettingsStore store(own);
        EXPECT_EQ(store.GetInt("CurrentLevel", -1), 2);
        EXPECT_EQ(store.GetInt("HighScoreLevel", -1), 2);
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the copy is removed";

    run = RunReplay(file, replayedData.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    engine::SettingsStore given(replayedData.Path());
    EXPECT_EQ(given.GetInt("HighScoreLevel", -1), 1000000)
        << "a folder given keeps the run's store";
}

TEST_F(Replay, ABadRecordingIsOneErrorNamingTheFileAndWhatIsWrongWithExitStatus2) {
    struct Case {
        const char* name;
        std::string text;     // empty: the file is missing
        const char* message;  // after the file's name
    };
    const std::vector<Case> cases{
        {"missing", "", ": at /: cannot be read"},
        {"not json", "{\"frames\": [", ": at "},
        {"no frames", R"({"screen": {"width": 540}})", ": /frames: expected a list of frames"},
        {"empty", R"({"frames": []})", ": /frames: the recording has no frames"},
        {"negative duration", R"({"frames": [{"dt": -0.016}]})",
         ": /frames/0/dt: expected a frame duration"},
        {"endless frame", R"({"frames": [{}, {"dt": 1e9}]})",
         ": /frames/1/dt: expected a frame duration"},
        {"pointer far away", R"({"frames": [{"pointer": [1e12, 5]}]})",
         ": /frames/0/pointer: expected two numbers"},
        {"press as text", R"({"frames": [{"press": "yes"}]})",
         ": /frames/0/press: expected true or false"},
        {"bad key", R"({"frames": [{"keysDown": [99999]}]})",
         ": /frames/0/keysDown/0: expected a key code"},
        {"typo", R"({"frames": [{"pres": true}]})", ": /frames/0/pres: unknown field"},
        {"too long", R"({"frames": [{"frames": 200000}, {"frames": 20000}]})",
         ": /frames/1: the recording would pass 216000 frames"},
        {"negative seed", R"({"seed": -4, "frames": [{}]})", ": /seed: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = files.Path() / (std::string(c.name) + ".json");
        if (!c.text.empty()) testsupport::WriteFile(file, c.text);
        testsupport::TempDir data;
        testsupport::ProgramRun run = RunReplay(file, data.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("arcblade: --replay: " + file.string() + c.message),
                  std::string::npos)
            << run.err;
        // One line, and the game never started.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "prefs.sqlite"));
    }
}

}  // namespace
}  // namespace scenario
