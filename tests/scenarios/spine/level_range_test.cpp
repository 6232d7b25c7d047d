// Levels from the command line and from a hand-edited store are brought
// into the range of levels there can be, with a message: at the largest int
// the next level, and the HUD's "Level N+1", would overflow.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/storage/settings_store.h"
#include "tests/support/test_support.h"

namespace {

testsupport::ProgramRun RunGame(const testsupport::TempDir& data, std::vector<std::string> args) {
    args.insert(args.end(),
                {"--headless", "--frames", "30", "--data-dir", data.Str(), "--log-level", "error"});
    return testsupport::RunProgram(ARCBLADE_EXE, std::move(args));
}

TEST(LevelRange, TheLargestLevelFlaggedOrStoredIsPlayedAsTheLastThereCanBeAndSaysSo) {
    {
        testsupport::TempDir data;
        const testsupport::ProgramRun run = RunGame(data, {"--level", "2147483647"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("Level 2147483647 is outside the levels there can be"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find("stored level: 1000000\n"), std::string::npos) << run.out;
    }
    {
        testsupport::TempDir data;
        {
            engine::SettingsStore store(data.Path());
            store.SetInt("CurrentLevel", 2147483647);
            store.SetInt("HighScoreLevel", 2147483647);
        }
        const testsupport::ProgramRun run = RunGame(data, {});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("Stored HighScoreLevel 2147483647 is outside"), std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find("stored level: 1000000\n"), std::string::npos) << run.out;
        engine::SettingsStore store(data.Path());
        EXPECT_EQ(store.GetInt("HighScoreLevel"), 1000000);
    }
}

}  // namespace
