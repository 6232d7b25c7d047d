// Arbitrary bytes as an input recording: reading must end in frames or one
// error, never a crash, a hang or a leak, and never more frames than an hour.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/input/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    engine::InputRecording recording;
    if (!engine::InputRecording::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                       "aim.json", recording))
        return 0;
    constexpr size_t kHour = 60 * 60 * 60;
    if (recording.frames.size() > kHour) std::abort();
    if (recording.screen && (recording.screen->width < 0 || recording.screen->height < 0))
        std::abort();
    return 0;
}
