#pragma once
// The frame loop in a browser. A page may not block, so instead of
// Engine::Run the browser calls one engine frame per animation frame
// (requestAnimationFrame: the display's rate, paused while the page is
// hidden). The browser paces the frames, so BrowserClock only measures.

#include <functional>
#include <vector>

#include "platform/time/clock.h"

namespace engine {

class Engine;

// Real time without waiting. After a pause (a hidden page, a frame far
// longer than the game allows) the next frame lasts one nominal frame, so
// the game goes on from where it stood instead of jumping.
class BrowserClock final : public Clock {
  public:
    double BeginFrame(int targetFrameRate) override;
    void Restart() { m_Last = -1; }

  private:
    double m_Last = -1;  // milliseconds, the page's clock
};

struct BrowserLoopHooks {
    // Before each frame (sizes, page state); false skips drawing this one.
    std::function<bool()> beforeFrame;
    // Once, after the first frame (the page swaps its loading screen for the game).
    std::function<void()> firstFrame;
    // When the engine was asked to quit and the loop has stopped.
    std::function<void()> stopped;
};

// The page's own frame statistics, in milliseconds per frame drawn: from one
// frame's start to the next's (the browser's pace) and the engine's work in
// each (what the game costs). The most recent frames, oldest first.
struct BrowserFrameTimes {
    std::vector<float> intervalMs;
    std::vector<float> workMs;
};
const BrowserFrameTimes& BrowserFrameStats();

// Returns at once; frames run from the browser's event loop until the
// engine is asked to quit. `engine` and the hooks must outlive the loop.
void RunInBrowser(Engine& engine, BrowserLoopHooks hooks);

}  // namespace engine
