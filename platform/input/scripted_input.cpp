/*
 * Collects commands in a pending frame and plays a recording beside them. Each Poll sets the
 * screen, applies the next recorded frame, then applies the pending one and empties it. Both go
 * through Apply, so code and recordings follow the same rules for presses and releases.
 */
#include "platform/input/scripted_input.h"

#include <cmath>

#include "platform/log/log.h"

namespace engine {

ScriptedInput::ScriptedInput() = default;

void ScriptedInput::MovePointer(const Vector2& pixels) {
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Error("ScriptedInput: pointer position ({}, {}) is not a number; ignored", pixels.x,
                   pixels.y);
        return;
    }
    // Only the last move before a Poll counts, whereas key commands add up.
    m_Pending.pointer = Vector3(pixels.x, pixels.y, 0);
}

void ScriptedInput::PressPointer() {
    m_Pending.press = true;
}

void ScriptedInput::ReleasePointer() {
    m_Pending.release = true;
}

void ScriptedInput::Tap() {
    m_Pending.press = m_Pending.release = true;
}

void ScriptedInput::PressKey(int code) {
    if (!KeyCode::IsValid(code)) {
        Log::Error("ScriptedInput: key code {} is not in 0..{}; ignored", code,
                   KeyCode::kCount - 1);
        return;
    }
    m_Pending.keysDown.push_back(code);
}

void ScriptedInput::ReleaseKey(int code) {
    if (!KeyCode::IsValid(code)) {
        Log::Error("ScriptedInput: key code {} is not in 0..{}; ignored", code,
                   KeyCode::kCount - 1);
        return;
    }
    m_Pending.keysUp.push_back(code);
}

void ScriptedInput::SetScreen(int width, int height, float dpi) {
    if (width < 0 || height < 0 || !std::isfinite(dpi) || dpi < 0) {
        Log::Error("ScriptedInput: screen {}x{} at {} dots per inch is not a usable size; ignored",
                   width, height, dpi);
        return;
    }
    m_Screen = {width, height, dpi};
}

void ScriptedInput::Play(InputRecording recording) {
    // Must be read before the move on the next line empties `recording`. Without a recorded screen
    // the current one stays.
    if (recording.screen) m_Screen = *recording.screen;
    m_Recording = std::move(recording);
    m_Next = 0;
}

void ScriptedInput::Apply(const RecordedFrame& f, InputFrame& frame) {
    if (f.pointer) frame.pointer = *f.pointer;
    // A press and a release in one frame are a tap: down, then up.
    if (f.press && !frame.pointerHeld) {
        frame.pointerHeld = true;
        frame.pointerPressed = true;
    }
    if (f.release && frame.pointerHeld) {
        frame.pointerHeld = false;
        frame.pointerReleased = true;
    }
    // Downs go before ups, so a code in both lists is a tap: pressed and released in this frame,
    // and not held afterwards.
    for (int code : f.keysDown) {
        if (!KeyCode::IsValid(code) || frame.keysHeld.test(size_t(code))) continue;
        frame.keysHeld.set(size_t(code));
        frame.keysPressed.set(size_t(code));
    }
    for (int code : f.keysUp) {
        if (!KeyCode::IsValid(code) || !frame.keysHeld.test(size_t(code))) continue;
        frame.keysHeld.reset(size_t(code));
        frame.keysReleased.set(size_t(code));
    }
}

void ScriptedInput::Poll(InputFrame& frame) {
    // Reads the same entry that is applied below, so it must come before m_Next moves on. The new
    // size stays until something else changes it.
    if (IsPlaying() && m_Recording.frames[m_Next].screen)
        m_Screen = *m_Recording.frames[m_Next].screen;  // a resize, as it was recorded
    frame.screenWidth = m_Screen.width;
    frame.screenHeight = m_Screen.height;
    frame.screenDpi = m_Screen.dpi;
    if (IsPlaying()) Apply(m_Recording.frames[m_Next++], frame);
    // Applied after the recorded frame, so a pointer position set by code wins over the recorded
    // one.
    Apply(m_Pending, frame);
    m_Pending.pointer.reset();
    m_Pending.press = m_Pending.release = false;
    m_Pending.keysDown.clear();  // keeps its buffer
    m_Pending.keysUp.clear();
}

}  // namespace engine
