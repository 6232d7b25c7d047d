// The real program, headless: it keeps its stored settings in the data
// folder it is given and resumes from them on the next run.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/storage/settings_store.h"
#include "tests/support/test_support.h"

namespace {

// Runs the game with the arguments (no shell in between); its exit status.
int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), ARCBLADE_EXE);
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
