#pragma once
// Playing an InputRecording back as the player's own input and clock:
//
//   ReplayClock   each frame lasts what the recording says it lasted (frames
//                 it says nothing about last `fallbackSeconds`); with
//                 `keepPace` it also waits that long in real time, so a
//                 person can watch the replay in the window.
//   ReplayInput   the recorded pointer, presses and keys, through a
//                 ScriptedInput, so they reach the game exactly as a finger
//                 would (the interface's event system, the touch area). In a
//                 window the real backend still runs, for its window events
//                 (closing, resizing), but what the player does is ignored.
//
// Both count frames from the first they are asked for, so made together
// they stay in step.

#include <chrono>
#include <memory>
#include <vector>

#include "platform/input/input_frame.h"
#include "platform/input/input_recording.h"
#include "platform/input/scripted_input.h"
#include "platform/time/clock.h"

namespace engine {

class ReplayClock final : public Clock {
  public:
    ReplayClock(const InputRecording& recording, double fallbackSeconds, bool keepPace);
    double BeginFrame(int targetFrameRate) override;

  private:
    std::vector<double> m_Durations;
    size_t m_Next = 0;
    double m_Fallback;
    bool m_KeepPace;
    std::chrono::steady_clock::time_point m_Due;
    bool m_Started = false;
};

class ReplayInput final : public InputBackend {
  public:
    // `window` may be null (headless).
    ReplayInput(InputRecording recording, std::unique_ptr<InputBackend> window);
    void Poll(InputFrame& frame) override;
    bool IsPlaying() const { return m_Script.IsPlaying(); }

  private:
    ScriptedInput m_Script;
    std::unique_ptr<InputBackend> m_Window;
    InputFrame m_Ignored;
};

}  // namespace engine
