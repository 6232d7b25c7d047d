/*
 * Keeps one InputFrame up to date through a hook in the engine's Input phase. Each sample starts a
 * new frame, lets the backend fill it and then puts back the earlier values where a reading is
 * unusable.
 */
#include "platform/input/input_system.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace engine {

InputSystem::InputSystem(Engine& engine, std::unique_ptr<InputBackend> backend)
    : m_Engine(&engine), m_Backend(std::move(backend)) {
    m_Hook = engine.AddHook(FramePhase::Input, [this] { Sample(); });
}

InputSystem::~InputSystem() {
    if (m_Context.Context().engine == m_Engine) m_Engine->RemoveHook(m_Hook);
}

void InputSystem::Sample() {
    // Copied first because Check needs the last good values after the backend has overwritten
    // them.
    InputFrame before = m_Frame;
    m_Frame.BeginFrame();
    m_Backend->Poll(m_Frame);
    Check(before);
}

// One bad reading must not turn every drag into NaN.
void InputSystem::Check(const InputFrame& before) {
    const Vector3& p = m_Frame.pointer;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        // The flag is not reset, so later bad readings are corrected silently.
        if (!m_ToldPointer)
            Log::Error("Input: pointer position ({}, {}, {}) is not a number; keeping ({}, {})",
                       p.x, p.y, p.z, before.pointer.x, before.pointer.y);
        m_ToldPointer = true;
        m_Frame.pointer = before.pointer;
    }
    // Zero is accepted. One bad field restores all three, so size and dpi stay a matching set.
    if (m_Frame.screenWidth < 0 || m_Frame.screenHeight < 0 || !std::isfinite(m_Frame.screenDpi) ||
        m_Frame.screenDpi < 0) {
        if (!m_ToldScreen)
            Log::Error(
                "Input: screen {}x{} at {} dots per inch is not a usable size; keeping {}x{}",
                m_Frame.screenWidth, m_Frame.screenHeight, m_Frame.screenDpi, before.screenWidth,
                before.screenHeight);
        m_ToldScreen = true;
        m_Frame.screenWidth = before.screenWidth;
        m_Frame.screenHeight = before.screenHeight;
        m_Frame.screenDpi = before.screenDpi;
    }
}

}  // namespace engine
