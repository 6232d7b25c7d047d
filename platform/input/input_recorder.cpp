/*
 * Records a session through two wrappers that pass calls on to the real clock and input backend
 * and report the results to the recorder. The clock wrapper leaves the frame's duration in the
 * recorder, and the following poll turns it, with the polled input, into one recorded frame. The
 * clock must therefore begin a frame before the input is polled. Save writes the collected frames
 * out, shortening a copy if the text is too large.
 */
#include "platform/input/input_recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/json_file.h"
#include "platform/core/atomic_file.h"
#include "platform/log/log.h"

namespace engine {

namespace {

class RecordingClock final : public Clock {
  public:
    RecordingClock(InputRecorder& recorder, std::unique_ptr<Clock> inner)
        : m_Recorder(recorder), m_Inner(std::move(inner)) {}
    double BeginFrame(int targetFrameRate) override {
        double seconds = m_Inner->BeginFrame(targetFrameRate);
        m_Recorder.OnFrameBegins(seconds);
        return seconds;
    }

  private:
    InputRecorder& m_Recorder;
    std::unique_ptr<Clock> m_Inner;
};

class RecordingInput final : public InputBackend {
  public:
    RecordingInput(InputRecorder& recorder, std::unique_ptr<InputBackend> inner)
        : m_Recorder(recorder), m_Inner(std::move(inner)) {}
    // The inner backend fills the frame first, so the recorder sees the same input as the engine.
    void Poll(InputFrame& frame) override {
        m_Inner->Poll(frame);
        m_Recorder.OnPolled(frame);
    }

  private:
    InputRecorder& m_Recorder;
    std::unique_ptr<InputBackend> m_Inner;
};

}  // namespace

std::unique_ptr<Clock> InputRecorder::WrapClock(std::unique_ptr<Clock> inner) {
    // Without a clock to wrap, a headless one supplies the durations.
    if (!inner) inner = std::make_unique<HeadlessClock>();
    return std::make_unique<RecordingClock>(*this, std::move(inner));
}

std::unique_ptr<InputBackend> InputRecorder::WrapInput(std::unique_ptr<InputBackend> inner) {
    return std::make_unique<RecordingInput>(*this, std::move(inner));
}

void InputRecorder::OnPolled(const InputFrame& frame) {
    const RecordedScreen screen{frame.screenWidth, frame.screenHeight, frame.screenDpi};
    // The first poll sets the recording's starting screen, so the first frame carries no screen
    // change of its own.
    if (!m_Started) {
        m_Recording.screen = m_Screen = screen;
        m_Started = true;
    }
    if (Full()) return;
    RecordedFrame f;
    if (screen.width != m_Screen.width || screen.height != m_Screen.height ||
        screen.dpi != m_Screen.dpi)
        f.screen = m_Screen = screen;
    const Vector3& p = frame.pointer;
    // Compared with the last recorded position, which starts at the origin, so a pointer resting
    // there from the start is not written. Non-finite coordinates are skipped and the last good
    // position stays the reference.
    if (p != m_Pointer && std::isfinite(p.x) && std::isfinite(p.y)) {
        f.pointer = Vector3(p.x, p.y, 0);
        m_Pointer = p;
    }
    f.press = frame.pointerPressed;
    f.release = frame.pointerReleased;
    // Testing any() in the condition skips the scan over all key codes in frames without key
    // edges.
    for (int code = 0;
         (frame.keysPressed.any() || frame.keysReleased.any()) && code < KeyCode::kCount; ++code) {
        if (frame.keysPressed.test(size_t(code))) f.keysDown.push_back(code);
        if (frame.keysReleased.test(size_t(code))) f.keysUp.push_back(code);
    }
    // A frame longer than a recording may hold (the machine slept) counts
    // as the longest; the engine cuts every frame far shorter anyway.
    f.duration = std::clamp(m_Duration, 0.0, InputRecording::kMaxFrameSeconds);
    // Cleared once used, so a poll with no new clock frame before it records a length of 0 and
    // does not count the same time twice.
    m_Duration = 0;
    m_Recording.frames.push_back(std::move(f));
}

bool InputRecorder::Save(const std::filesystem::path& file, std::string& error) const {
    std::string text = m_Recording.Dump();
    // A recording is read back with the limits of every data file; one that
    // would pass them keeps its first frames, as many as fit.
    const size_t limit = JsonLimits{}.maxBytes;
    if (text.size() > limit) {
        // Trims a copy, so the recording in memory keeps all its frames.
        InputRecording kept = m_Recording;
        while (text.size() > limit && !kept.frames.empty()) {
            // Assumes size grows with frame count and takes 2% extra off. Text twice the limit
            // gives a share of 0.49, so 1000 frames become 490. The share stays below 0.98 and the
            // result is rounded down, so each pass drops at least one frame and the loop ends.
            const double share = double(limit) / double(text.size()) * 0.98;
            kept.frames.resize(size_t(double(kept.frames.size()) * share));
            text = kept.Dump();
        }
        Log::Warning("Recording {}: too long for one file; it keeps the first {} of {} frames",
                     file.string(), kept.frames.size(), m_Recording.frames.size());
    }
    return WriteFileAtomically(file, text, error);
}

}  // namespace engine
