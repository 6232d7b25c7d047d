// The real program refuses a resources folder whose configuration cannot be
// used, with a message that names the file, and plays with the shipped one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using GameRun = testsupport::ProgramRun;

// Starts the built game as a separate process on a private copy of the shipped resources and
// judges it by its exit status and error output. The fixture makes the copy, and Play runs a
// single headless frame with a data folder in the same temporary directory. The failure test
// damages one file at a time and restores it before the next case.
GameRun RunGame(std::vector<std::string> args) {
    return testsupport::RunProgram(ARCBLADE_EXE, std::move(args));
}

struct AppConfigTest : ::testing::Test {
    AppConfigTest() {
        // The members are ready before the constructor body runs, so res() can already use dir
        // here.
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
        // Read before the damage, as the file is overwritten or removed next.
        std::string original = testsupport::ReadFile(file);
        if (c.text)
            testsupport::WriteFile(file, c.text);
        else
            std::filesystem::remove(file);
        GameRun run = Play();
        EXPECT_NE(run.status, 0) << c.message;
        // A status of -1 means a signal ended the program. That is nonzero too, so without this
        // check a crash would pass as a refusal.
        EXPECT_NE(run.status, -1) << "ended by a signal: " << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("arcblade: the configuration cannot be used"), std::string::npos)
            << run.err;
        // Puts the file back so the next case meets one fault. The checks above do not stop the
        // test on failure, so this line is still reached.
        testsupport::WriteFile(file, original);
    }
}

}  // namespace
