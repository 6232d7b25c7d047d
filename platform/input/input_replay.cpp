/*
 * Feeds a recording back as a clock and as an input backend. The two share no state and each moves
 * on one frame per call, so they match only while both are called once a frame.
 */
#include "platform/input/input_replay.h"

#include <thread>

namespace engine {

ReplayClock::ReplayClock(const InputRecording& recording, double fallbackSeconds, bool keepPace)
    : m_Fallback(fallbackSeconds), m_KeepPace(keepPace) {
    m_Durations.reserve(recording.frames.size());
    for (const RecordedFrame& f : recording.frames)
        m_Durations.push_back(f.duration);
}

double ReplayClock::BeginFrame(int) {
    double seconds = m_Fallback;
    if (m_Next < m_Durations.size() && m_Durations[m_Next] > 0) seconds = m_Durations[m_Next];
    ++m_Next;
    if (m_KeepPace) {
        // This frame began `seconds` after the one before it; a replay that
        // fell far behind (a stall) goes on from now instead of rushing.
        auto now = std::chrono::steady_clock::now();
        auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        // With a step of 20 ms and the last frame due at 1000 ms, a call at 1270 ms still catches
        // up; a later one restarts from now.
        if (!m_Started || m_Due + step + std::chrono::milliseconds(250) < now)
            m_Due = now;
        else
            m_Due += step;
        m_Started = true;
        std::this_thread::sleep_until(m_Due);
    }
    return seconds;
}

ReplayInput::ReplayInput(InputRecording recording, std::unique_ptr<InputBackend> window)
    : m_Window(std::move(window)) {
    m_Script.Play(std::move(recording));
}

void ReplayInput::Poll(InputFrame& frame) {
    // Polled into a frame nobody reads, so the window's input stays out of `frame`.
    if (m_Window) {
        m_Ignored.BeginFrame();
        m_Window->Poll(m_Ignored);
    }
    m_Script.Poll(frame);
}

}  // namespace engine
