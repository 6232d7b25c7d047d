#pragma once
// InputRecording: input frame by frame, for replays in tests, scenarios and
// the headless mode. As JSON:
//
//   {
//     "screen": {"width": 540, "height": 960, "dpi": 326},
//     "frames": [
//       {"pointer": [270, 300], "press": true},
//       {"pointer": [300, 500], "frames": 10},   // moves there over 10 frames
//       {"frames": 5},                            // 5 frames with no change
//       {"release": true},
//       {"keysDown": [330]}, {"keysUp": [330]}
//     ]
//   }
//
// Each entry is one frame unless it says "frames". A bad field is reported
// with the source, its JSON location and what was expected; the frame is
// kept with its good fields, so the timing of the rest is not lost. A
// recording holds at most an hour at 60 frames per second: the entry that
// would pass it is reported and the recording ends before it.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"

namespace engine {

class AssetDatabase;
using Json = nlohmann::json;

struct RecordedFrame {
    std::optional<Vector3> pointer;
    bool press = false;
    bool release = false;
    std::vector<int> keysDown;
    std::vector<int> keysUp;
};

struct RecordedScreen {
    int width = 540;
    int height = 960;
    float dpi = 0;
};

struct InputRecording {
    std::optional<RecordedScreen> screen;
    std::vector<RecordedFrame> frames;

    // A recording at `path` inside the resources folder, read with the checks
    // every asset gets (a regular file inside the folder, size and nesting
    // limits, each key once). False, with one error line, when the file is
    // refused or is not a JSON object with a list of frames.
    static bool Load(const AssetDatabase& assets, std::string_view path, InputRecording& out);
    // The same for text or a file given by path (tests, tools); `source`
    // names it in messages.
    static bool Parse(std::string_view text, std::string_view source, InputRecording& out);
    static bool LoadFile(const std::filesystem::path& file, std::string_view source,
                         InputRecording& out);
    // The frames of an already parsed document.
    static bool Read(const Json& root, std::string_view source, InputRecording& out);
};

}  // namespace engine
