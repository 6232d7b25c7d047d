// The real program, headless: it keeps its stored settings in the data
// folder it is given and resumes from them on the next run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
        EXPECT_EQ(store.GetInt("CurrentLevel", -1), 0);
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

}  // namespace
