// The real program, headless: it keeps its stored settings in the data
// folder it is given and resumes from them on the next run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/settings_store.h"
#include "tests/support/test_support.h"

namespace {

// Runs the game with the arguments (no shell in between); its exit status.
int RunGame(std::vector<std::string> args) {
    return testsupport::RunProgram(ARCBLADE_EXE, std::move(args)).status;
}

TEST(ExecutableScenario, StoresTheCurrentLevelInTheDataFolderAndResumesFromIt) {
    testsupport::TempDir data;
    const std::string dir = data.Str();
    ASSERT_EQ(RunGame({"--headless", "--frames", "60", "--data-dir", dir, "--log-level", "error"}),
              0);
    ASSERT_TRUE(std::filesystem::exists(data.Path() / "prefs.sqlite"));
    {
        engine::SettingsStore store(data.Path());
        // A new player starts on the tutorial.
        EXPECT_EQ(store.GetInt("CurrentLevel", 0), -1);
        store.SetInt("HighScoreLevel", 5);
    }
    ASSERT_EQ(RunGame({"--headless", "--frames", "10", "--data-dir", dir, "--log-level", "error"}),
              0);
    engine::SettingsStore store(data.Path());
    EXPECT_EQ(store.GetInt("CurrentLevel", -1), 5);
}

TEST(ExecutableScenario, AnUnusableDataFolderIsABadArgument) {
    testsupport::TempDir data;
    testsupport::WriteFile(data.Path() / "file", "not a folder");
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", (data.Path() / "file").string(),
                       "--log-level", "off"}),
              2);
}

// Flags that can't be honoured stop the program before it runs, with exit
// status 2 and a message naming the flag and the value, whatever the value
// is: never a silent fallback (settings in memory, the player's own folder,
// the largest number, NaN steps).
TEST(ExecutableScenario, BadFlagValuesAreRefusedByName) {
    testsupport::TempDir data;
    const std::string dir = data.Str();
    testsupport::WriteFile(data.Path() / "file", "not a folder");
    const std::filesystem::path locked = data.Path() / "read-only";
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::string flag, value, message;
    };
    std::vector<Case> cases{
        {"--fixed-dt", "nan", "--fixed-dt"},
        {"--fixed-dt", "inf", "--fixed-dt"},
        {"--fixed-dt", "0", "--fixed-dt"},
        {"--frames", "99999999999999999999", "--frames"},
        {"--frames", "-1", "--frames"},
        {"--data-dir", "", "--data-dir ''"},
        {"--data-dir", dir + "/file", "--data-dir '" + dir + "/file'"},
        {"--data-dir", dir + "/file/below", "--data-dir '" + dir + "/file/below'"},
        {"--data-dir", "/proc", "--data-dir '/proc'"},
    };
    // Root writes in a folder without write permission; elsewhere it is refused.
    if (::access(locked.c_str(), W_OK) != 0)
        cases.push_back({"--data-dir", locked.string(), "--data-dir '" + locked.string() + "'"});
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--log-level", "error", c.flag, c.value};
        for (auto [flag, value] :
             {std::pair<std::string, std::string>{"--frames", "1"}, {"--data-dir", dir + "/good"}})
            if (flag != c.flag) args.insert(args.end(), {flag, value});
        const testsupport::ProgramRun run = testsupport::RunProgram(ARCBLADE_EXE, args);
        EXPECT_EQ(run.status, 2) << c.flag << " " << c.value << ":\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.flag << " " << c.value << ":\n"
                                                              << run.err;
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

}  // namespace
