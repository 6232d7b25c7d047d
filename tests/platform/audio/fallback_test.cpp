// A machine without a sound device: one warning, and the game runs silent on
// the headless backend. Its own program, because OpenAL Soft reads which
// drivers to try once per process.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/openal/openal_audio.h"
#include "platform/log/log.h"

using namespace engine;

TEST(AudioFallback, NoDeviceMeansOneWarningAndSilence) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    Engine e;
    LogCapture log;
    std::unique_ptr<AudioSystem> audio = OpenAlAudio::OpenOrSilent(e);
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->Silent());
    EXPECT_EQ(AudioSystem::Current(), audio.get());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("runs silent"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
