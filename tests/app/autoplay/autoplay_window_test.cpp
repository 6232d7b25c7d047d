// The playtest bot in the window: the search runs headless in a shadow
// process and the window's own game, fed the shadow's finger, ends where
// the shadow's did.

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

TEST(AutoplayWindow, TheWindowPlaysTheBotsWinAndEndsWhereItsShadowDid) {
    windowtest::UseOffscreenVideo();
    testsupport::TempDir dir;
    const testsupport::ProgramRun run = testsupport::RunProgram(
        ARCBLADE_EXE, {"--autoplay", "--autoplay-levels", "1", "--level", "0", "--seed", "1",
                       "--log-level", "error", "--data-dir", dir.Str()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The shadow's outcome line, then the window's own report of its game.
    EXPECT_NE(run.out.find("autoplay: level 1 \"Level 1\": won"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("stored level: 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("game state: Completed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("window frames:"), std::string::npos) << run.out;
}

}  // namespace
