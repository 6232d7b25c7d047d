// The playtest bot through the real program, headless: a level it can't
// win, a recording of its play replayed, the same drags for the same seed
// however many simulations run at once, and the random finger's soak.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/input/input_recording.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::ProgramRun;
using testsupport::TempDir;

// Runs the program without a window and hands back its exit status and output. Tests that compare
// two runs give each its own data folder, so no stored level carries over between them.
ProgramRun Game(const std::filesystem::path& data, std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--log-level", "error", "--data-dir", data.string()});
    return testsupport::RunProgram(ARCBLADE_EXE, std::move(args));
}

// The lines of the program's closing report that say where the game stands.
std::string EndState(const std::string& out) {
    std::string state;
    // The lines are gathered in the order of this list. A key that isn't found adds nothing, so a
    // line present in only one of two reports makes their states differ.
    for (const char* key :
         {"stored level:", "level object:", "game state:", "enemies alive:", "hero dead:"}) {
        const size_t at = out.find(key);
        // Takes the text from the key up to its line end. On a last line without a newline, find
        // returns npos, and substr cuts the oversized count to what is left.
        if (at != std::string::npos) state += out.substr(at, out.find('\n', at) - at) + "\n";
    }
    return state;
}

// The shipped resources with the level list replaced by one level: the
// first shipped level with `extra` objects added to it.
std::filesystem::path ResourcesWithLevel(const TempDir& dir, const nlohmann::json& extra) {
    const std::filesystem::path root = dir.Path() / "resources";
    std::filesystem::copy(testsupport::SourceDir() / "resources", root,
                          std::filesystem::copy_options::recursive);
    nlohmann::json level =
        nlohmann::json::parse(testsupport::ReadFile(root / "levels" / "level_01.json"));
    for (const auto& object : extra)
        level["objects"].push_back(object);
    testsupport::WriteFile(root / "levels" / "fixture.json", level.dump(1));
    nlohmann::json config = nlohmann::json::parse(testsupport::ReadFile(root / "GameConfig.json"));
    // The braces make a JSON array of one string, so the fixture becomes entry 0, the level that
    // --level 0 asks for.
    config["Levels"]["Levels"] = {"levels/fixture.json"};
    testsupport::WriteFile(root / "GameConfig.json", config.dump(1));
    return root;
}

nlohmann::json Wall(int id, const std::string& name, std::vector<float> at,
                    std::vector<float> size) {
    // nlohmann::json turns a braced list into an object when each element is a pair starting with
    // a string, and into an array otherwise. The list under components holds two objects, so it
    // becomes an array.
    return {{"id", id},
            {"name", name},
            {"tag", "Wall"},
            {"position", at},
            {"scale", size},
            {"parent", 1},
            {"components",
             {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", "materials/color_a.json"}},
              {{"type", "BoxCollider"}}}}};
}

// With position as the centre and scale as the full size, the side walls cover z 0.3 to 3.7 and
// the near and far ones x -1.7 to 1.7, so they overlap at the corners. All four reach y 6, where
// the roof begins (6.2 - 0.2).
TEST(Autoplay, AnEnemySealedInABoxOfWallsCantBeWonAndTheBotSaysWhyWithinItsBudget) {
    TempDir dir;
    // The first level's only enemy stands at (0, 0, 2): walls all round, and a roof.
    const nlohmann::json box = {
        Wall(901, "Seal West", {-1.5f, 3, 2}, {0.4f, 6, 3.4f}),
        Wall(902, "Seal East", {1.5f, 3, 2}, {0.4f, 6, 3.4f}),
        Wall(903, "Seal Near", {0, 3, 0.5f}, {3.4f, 6, 0.4f}),
        Wall(904, "Seal Far", {0, 3, 3.5f}, {3.4f, 6, 0.4f}),
        Wall(905, "Seal Roof", {0, 6.2f, 2}, {3.4f, 0.4f, 3.4f}),
    };
    const std::filesystem::path resources = ResourcesWithLevel(dir, box);
    const ProgramRun run =
        Game(dir.Path() / "data", {"--resources", resources.string(), "--level", "0", "--autoplay",
                                   "--autoplay-budget", "24,3", "--seed", "1"});
    // Status 5 stands for a level not won, apart from 0 for success and 2 for refused flags.
    EXPECT_EQ(run.status, 5) << run.out << run.err;
    // The launches equal the second number of the budget, and the comma after the 3 keeps 30 from
    // matching.
    EXPECT_NE(run.out.find("not won: best kills 0 of 1, launches 3,"), std::string::npos)
        << run.out;
}

TEST(Autoplay, TheBotsRecordingReplayedEndsInTheSameStateAndStoredLevel) {
    TempDir dir;
    const std::filesystem::path recording = dir.Path() / "play.json";
    const ProgramRun played =
        Game(dir.Path() / "bot", {"--autoplay", "--autoplay-levels", "1", "--level", "1", "--seed",
                                  "4", "--record", recording.string()});
    ASSERT_EQ(played.status, 0) << played.out << played.err;
    // Winning level 1 stores 2; without this check two runs that both got nowhere would compare
    // equal.
    ASSERT_NE(played.out.find("stored level: 2"), std::string::npos) << played.out;
    // The replay gets no level and no seed, and has a data folder of its own, so the recording
    // alone has to lead it to the same end.
    const ProgramRun replayed = Game(dir.Path() / "replay", {"--replay", recording.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(EndState(replayed.out), EndState(played.out));
}

TEST(Autoplay, OneSeedChoosesTheSameDragsHoweverManySimulationsRunAtOnce) {
    TempDir dir;
    std::vector<engine::InputRecording> plays;
    for (const char* workers : {"1", "3"}) {
        const std::filesystem::path file = dir.Path() / (std::string("play-") + workers + ".json");
        const ProgramRun run =
            Game(dir.Path() / workers,
                 {"--autoplay", "--level", "-1", "--autoplay-levels", "2", "--seed", "9",
                  "--autoplay-workers", workers, "--record", file.string()});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        engine::InputRecording recording;
        std::string error;
        ASSERT_TRUE(engine::InputRecording::LoadStrict(file, file.string(), recording, error))
            << error;
        plays.push_back(std::move(recording));
    }
    ASSERT_EQ(plays[0].frames.size(), plays[1].frames.size());
    for (size_t i = 0; i < plays[0].frames.size(); ++i) {
        const engine::RecordedFrame& a = plays[0].frames[i];
        const engine::RecordedFrame& b = plays[1].frames[i];
        // Pointer positions are compared exactly, with no tolerance, and the first differing frame
        // ends the test.
        ASSERT_TRUE(a.pointer == b.pointer && a.press == b.press && a.release == b.release)
            << "the plays part at frame " << i;
    }
}

TEST(Autoplay, FlagsItCantHonourAreRefusedByName) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--autoplay", "sideways"}, "--autoplay: unknown mode 'sideways'"},
        {{"--autoplay", "--autoplay-budget", "lots"}, "--autoplay-budget: 'lots'"},
        {{"--autoplay", "--autoplay-budget", "0,4"}, "--autoplay-budget: '0,4'"},
        {{"--autoplay", "--autoplay-budget", "8,"}, "--autoplay-budget: '8,'"},
        {{"--autoplay", "--replay", (dir.Path() / "any.json").string()}, "--autoplay and --replay"},
        {{"--autoplay", "--autoplay-levels", "0"}, "--autoplay-levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = c.args;
        // The flags under test come first; one frame is all the run asks for should it get past
        // the refusal.
        args.insert(args.end(), {"--frames", "1"});
        const ProgramRun run = Game(dir.Path() / "data", args);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// A short soak per level: taps, drags and holds at random, and nothing
// that must never happen.
TEST(Autoplay, ARandomFingerOnEveryLevelLeavesNothingBroken) {
    TempDir dir;
    const nlohmann::json config = nlohmann::json::parse(
        testsupport::ReadFile(testsupport::SourceDir() / "resources" / "GameConfig.json"));
    const int levels = int(config["Levels"]["Levels"].size());
    // Level -1 is playable but not in the list, so a list of three gives four runs, -1 to 2.
    for (int level = -1; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each level has its own data folder and its own fixed seed, 19 for level -1 and 20 for
        // level 0, so a failing run can be repeated.
        const ProgramRun run = Game(dir.Path() / std::to_string(level),
                                    {"--autoplay", "random", "--level", std::to_string(level),
                                     "--frames", "4000", "--seed", std::to_string(20 + level)});
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        // The three counts are matched as one piece of text, so rewording or reordering the report
        // line fails here too.
        EXPECT_NE(run.out.find("positions not finite 0, objects lost below the kill plane 0, "
                               "states with no way forward 0"),
                  std::string::npos)
            << run.out;
    }
}

}  // namespace
