// Seeded random numbers and the capturing log.

#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"
#include "platform/math/random.h"

using namespace engine;

namespace {

// Checks that reseeding replays the same integers, that integer ranges leave out their upper
// bound, and that a log capture receives lines below the level being printed. Both tests work on
// process-wide state reached through static calls, so the generator is seeded before use and the
// log level is saved and put back.
TEST(RandomTest, SeedRepeatsTheSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[size_t(i)]);

    bool sawMin = false, sawMax = false;
    // Only three integers are possible, so 2000 draws practically cannot miss 3 or 5, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);  // 3, 4 or 5
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        sawMax |= v == 5;
        float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(7, 7), 7) << "an empty range gives its minimum";
}

TEST(LogTest, CaptureSeesEveryLevelEvenWhenNotPrinted) {
    LogLevel old = Log::Level();
    // The three milder lines fall below this level, yet the capture must still hold them.
    Log::SetLevel(LogLevel::Error);
    LogCapture capture;
    Log::Debug("d {}", 1);
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e {}", "x");
    Log::SetLevel(old);
    EXPECT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"e x"});
    EXPECT_TRUE(capture.Contains("d 1"));

    LogLevel parsed;
    EXPECT_TRUE(Log::ParseLevel("warning", parsed));
    EXPECT_EQ(parsed, LogLevel::Warning);
    EXPECT_FALSE(Log::ParseLevel("loud", parsed));
}

}  // namespace
