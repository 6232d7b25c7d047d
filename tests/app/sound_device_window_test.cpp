// Without a sound device the program says so in one line of its own; the
// sound libraries' own chatter about the missing card stays out of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

TEST(SoundDevice, AMissingDeviceIsOneLineOfOursAndNoneOfTheLibraries) {
    windowtest::UseOffscreenVideo();
    testsupport::TempDir data;
    const testsupport::ProgramRun run = testsupport::RunProgram(
        ARCBLADE_EXE, {"--frames", "2", "--data-dir", data.Str(), "--log-level", "warning"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    size_t ours = 0;
    for (size_t at = run.err.find("No sound device"); at != std::string::npos;
         at = run.err.find("No sound device", at + 1))
        ++ours;
    EXPECT_LE(ours, 1u) << run.err;
}

}  // namespace
