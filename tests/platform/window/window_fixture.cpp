#include "tests/platform/window/window_fixture.h"

#include <cstdio>
#include <cstdlib>

// Sanitizer builds: the same for this test process, which reads its options
// before main runs.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace windowtest {

void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Mesa's GL driver keeps allocations of its own to the end, and SDL has
    // unloaded it by then, so the sanitizer's leak report (in this process
    // and in the game it starts) would be all driver frames without names.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
}

bool Near(const uint8_t* px, float r, float g, float b, int tolerance) {
    auto close = [tolerance](uint8_t v, float want) {
        int w = static_cast<int>(want * 255.0f + 0.5f);
        return std::abs(static_cast<int>(v) - w) <= tolerance;
    };
    return close(px[0], r) && close(px[1], g) && close(px[2], b);
}

std::string Describe(const uint8_t* px) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d)", px[0], px[1], px[2], px[3]);
    return buf;
}

}  // namespace windowtest
