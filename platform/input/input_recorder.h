#pragma once
// InputRecorder: writes down what a player does, frame by frame, as an
// InputRecording that ReplayInput and ReplayClock play back to the same game.
// It stands between the engine and the real clock and input backend:
//
//   InputRecorder recorder;
//   session.clock = recorder.WrapClock(std::move(session.clock));
//   session.input = recorder.WrapInput(std::move(session.input));
//   ... run ...
//   recorder.Save(file, error);
//
// Each frame keeps the pointer (when it moved), the press and release edges,
// the keys that went down or up, the screen size when the window was
// resized, and how long the frame really lasted, so a
// replay takes the same fixed steps and sees the same touches.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/input_frame.h"
#include "platform/input/input_recording.h"
#include "platform/time/clock.h"

namespace engine {

class InputRecorder {
  public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The recorder must outlive what these return.
    std::unique_ptr<Clock> WrapClock(std::unique_ptr<Clock> inner);
    std::unique_ptr<InputBackend> WrapInput(std::unique_ptr<InputBackend> inner);

    InputRecording& Recording() { return m_Recording; }
    const InputRecording& Recording() const { return m_Recording; }
    // False once the recording reached its longest; later frames are not kept.
    bool Full() const {
        return static_cast<long long>(m_Recording.frames.size()) >= InputRecording::kMaxFrames;
    }

    // Writes the recording to `file` through a temporary file renamed over
    // it, so a run killed while writing leaves the old file or none, never
    // half of one. False with the reason.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // What the wrappers call.
    void OnFrameBegins(double seconds) { m_Duration = seconds; }
    void OnPolled(const InputFrame& frame);

  private:
    InputRecording m_Recording;
    double m_Duration = 0;
    Vector3 m_Pointer{0, 0, 0};
    RecordedScreen m_Screen;
    bool m_Started = false;
};

}  // namespace engine
