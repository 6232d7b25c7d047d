// The real program refuses a resources folder whose configuration cannot be
// used, with a message that names the file, and plays with the shipped one.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

struct GameRun {
    int status = -1;
    std::string err;
};

// Runs the game with the arguments (no shell in between), reading its errors.
GameRun RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), ARCBLADE_EXE);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFd[1], STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    GameRun run;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;)
        run.err.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct AppConfigTest : ::testing::Test {
    AppConfigTest() {
        std::filesystem::copy(testsupport::SourceDir() / "resources", res(),
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path res() const { return dir.Path() / "res"; }
    GameRun Play() {
        return RunGame({"--headless", "--frames", "1", "--resources", res().string(), "--data-dir",
                        (dir.Path() / "data").string()});
    }
    testsupport::TempDir dir;
};

TEST_F(AppConfigTest, ShippedResourcesPlay) {
    GameRun run = Play();
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(AppConfigTest, UnusableConfigurationStopsWithTheFileNamed) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is removed
        const char* message;
    } cases[] = {
        {"GameConfig.json", R"({"type": "GameConfig", "Player": {)",
         "GameConfig.json: at /: malformed JSON at line 1"},
        {"GameConfig.json", R"({"type": "GameConfig", "Player": {"MaxAimRange": "far"}})",
         "GameConfig.json: at /Player/MaxAimRange: expected a number, found text \"far\""},
        {"GameConfig.json", R"({"type": "GameConfig", "Levels": {"Levels": ["levels/none.json"]}})",
         "GameConfig.json: at /Levels/Levels/0: asset 'levels/none.json': no such file"},
        {"GameSettings.json", nullptr, "Can't find the object - QuillfenSDK::GameSettings"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = res() / c.file;
        std::string original = testsupport::ReadFile(file);
        if (c.text)
            testsupport::WriteFile(file, c.text);
        else
            std::filesystem::remove(file);
        GameRun run = Play();
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_NE(run.status, -1) << "ended by a signal: " << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("arcblade: the configuration cannot be used"), std::string::npos)
            << run.err;
        testsupport::WriteFile(file, original);
    }
}

}  // namespace
