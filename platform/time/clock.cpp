/*
 * Measures the real time between frame starts on a steady clock and, given a positive target rate,
 * holds a frame back until it is due.
 */
#include "platform/time/clock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : m_Last(clock::now()) {}

double RealClock::BeginFrame(int targetFrameRate) {
    auto now = clock::now();
    if (m_First) {
        m_First = false;
        m_Last = now;
        return targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
    }
    if (targetFrameRate > 0) {
        auto frame = std::chrono::duration<double>(1.0 / targetFrameRate);
        // Due counts from the previous frame's start: at 50 fps, 5 ms of work leaves 15 ms to
        // wait, and a late frame waits for nothing.
        auto due = m_Last + std::chrono::duration_cast<clock::duration>(frame);
        // Sleep most of the way, then spin the last bit for an even pace.
        if (due - now > std::chrono::milliseconds(2))
            std::this_thread::sleep_for(due - now - std::chrono::milliseconds(1));
        while (clock::now() < due)
            std::this_thread::yield();
        now = clock::now();
    }
    double dt = std::chrono::duration<double>(now - m_Last).count();
    m_Last = now;
    return dt;
}

}  // namespace engine
