#pragma once
// Clocks tell the frame loop how much real time a frame took.

#include <chrono>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Called once at the start of every frame: the real seconds since the
    // previous frame began. May wait to keep to the frame-rate target.
    virtual double BeginFrame(int targetFrameRate) = 0;
};

// Every frame lasts exactly `frameSeconds`: repeatable runs for tests,
// benchmarks and headless play. Never waits.
class HeadlessClock final : public Clock {
  public:
    explicit HeadlessClock(double frameSeconds = 1.0 / 60.0) : m_Frame(frameSeconds) {}
    double BeginFrame(int) override { return m_Frame; }
    void SetFrameSeconds(double s) { m_Frame = s; }
    double FrameSeconds() const { return m_Frame; }

  private:
    double m_Frame;
};

// Wall-clock time; waits so that frames are no shorter than 1/target.
class RealClock final : public Clock {
  public:
    RealClock();
    double BeginFrame(int targetFrameRate) override;
    // The next frame lasts one nominal frame, however long ago the last one
    // began: after the window was minimised or lost focus, time goes on
    // from where it stood instead of jumping.
    void Restart() { m_First = true; }

  private:
    using clock = std::chrono::steady_clock;
    clock::time_point m_Last;
    bool m_First = true;
};

}  // namespace engine
