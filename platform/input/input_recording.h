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
//       {"keysDown": [330]}, {"keysUp": [330]},
//       {"dt": 0.021},                             // this frame lasted 21 ms
//       {"screen": {"width": 600, "height": 960}}  // the window was resized
//     ],
//     "seed": 7, "level": 2                        // optional: how the run began
//   }
//
// Each entry is one frame unless it says "frames"; "dt" is the real duration
// of each of its frames in seconds (absent: the player's own clock decides). A bad field is
// reported with the source, its JSON location and what was expected; the frame is kept with its
// good fields, so the timing of the rest is not lost. A recording holds at most an hour at 60
// frames per second: the entry that would pass it is reported and the recording ends before it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"

namespace engine {

class AssetDatabase;
using Json = nlohmann::json;

struct RecordedScreen {
    int width = 540;
    int height = 960;
    float dpi = 0;
};

struct RecordedFrame {
    std::optional<Vector3> pointer;
    bool press = false;
    bool release = false;
    std::vector<int> keysDown;
    std::vector<int> keysUp;
    double duration = 0;                   // seconds; 0: not recorded
    std::optional<RecordedScreen> screen;  // the screen changed to this (a resize)
};

struct InputRecording {
    // The longest recording: an hour at 60 frames per second.
    static constexpr long long kMaxFrames = 216000;
    // The longest frame a recording may say it had.
    static constexpr double kMaxFrameSeconds = 10.0;

    std::optional<RecordedScreen> screen;
    std::vector<RecordedFrame> frames;
    std::optional<long long> seed;  // random numbers were seeded with this
    std::optional<int> level;       // the stored level the run played first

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

    // For a recording someone asked to play: the first problem of any kind
    // (unreadable, malformed, a bad or absurd value, too long) refuses the
    // whole file, with one message in `error` naming `source`, the place
    // and what is wrong; nothing is logged.
    static bool LoadStrict(const std::filesystem::path& file, std::string_view source,
                           InputRecording& out, std::string& error);
    static bool ParseStrict(std::string_view text, std::string_view source, InputRecording& out,
                            std::string& error);

    // The recording as JSON text that Parse reads back to the same frames:
    // pointer positions and durations exactly, quiet stretches folded into
    // one entry.
    std::string Dump() const;
};

}  // namespace engine
