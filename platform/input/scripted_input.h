#pragma once
// ScriptedInput: input made by code or replayed from a recording, for tests
// and the headless mode. What is asked for between two frames shows in the
// next one:
//
//   script.MovePointer({270, 300});
//   script.PressPointer();
//   engine.Frame();                // Input::GetMouseButtonDown(0) is true
//
// A recording plays one entry per frame from the next frame on; commands
// given meanwhile are added to the frame they fall in.

#include <cstddef>

#include "platform/input/input_frame.h"
#include "platform/input/input_recording.h"

namespace engine {

class ScriptedInput : public InputBackend {
  public:
    ScriptedInput();

    void MovePointer(const Vector2& pixels);
    void PressPointer();
    void ReleasePointer();
    // Down and up within the next frame.
    void Tap();
    void PressKey(int code);
    void ReleaseKey(int code);
    // A size or dots per inch that is negative or not a number is refused.
    void SetScreen(int width, int height, float dpi);

    void Play(InputRecording recording);
    bool IsPlaying() const { return m_Next < m_Recording.frames.size(); }
    size_t FramesLeft() const { return m_Recording.frames.size() - m_Next; }

    void Poll(InputFrame& frame) override;

  private:
    static void Apply(const RecordedFrame& f, InputFrame& frame);

    RecordedFrame m_Pending;
    RecordedScreen m_Screen;
    InputRecording m_Recording;
    size_t m_Next = 0;
};

}  // namespace engine
