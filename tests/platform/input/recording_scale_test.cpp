// Reading a recording costs in proportion to its length. Measured as a
// ratio of processor times, not against a clock: a recording eight times
// longer must not take much more than eight times as long. A read whose
// cost grows with the square of the length (as one did, through the
// parser's callback form) takes over thirty times as long at these sizes.

#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "platform/input/input_recording.h"

namespace engine {
namespace {

// A recording of `entries` frames of finger movement, as a long session writes it.
std::string Recording(int entries) {
    std::string text = "{\"screen\": {\"width\": 540, \"height\": 960}, \"frames\": [\n";
    for (int i = 0; i < entries; ++i) {
        text += "{\"pointer\": [" + std::to_string(100 + i % 300) + ", " +
                std::to_string(200 + i % 500) + "], \"dt\": 0.016667";
        if (i % 50 == 0) text += ", \"press\": true";
        if (i % 50 == 25) text += ", \"release\": true";
        text += i + 1 < entries ? "},\n" : "}\n";
    }
    return text + "]}\n";
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The least of a few reads: the one least disturbed by the rest of the machine.
double ReadSeconds(const std::string& text, size_t frames) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        InputRecording recording;
        std::string error;
        const double start = ThreadSeconds();
        const bool ok = InputRecording::ParseStrict(text, "long.json", recording, error);
        best = std::min(best, ThreadSeconds() - start);
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(recording.frames.size(), frames);
    }
    return best;
}

TEST(RecordingScale, ReadingGrowsInProportionToTheLength) {
    const int small = 10000, large = 80000;
    const std::string smallText = Recording(small), largeText = Recording(large);
    ReadSeconds(smallText, small);  // warm up the allocator and caches
    const double a = ReadSeconds(smallText, small);
    const double b = ReadSeconds(largeText, large);
    const double sizeRatio = double(largeText.size()) / double(smallText.size());
    EXPECT_LT(b / a, 2.0 * sizeRatio) << "reading " << small << " frames took " << a << " s, "
                                      << large << " frames " << b << " s";
}

}  // namespace
}  // namespace engine
