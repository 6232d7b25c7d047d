#include "platform/loop/web/browser_loop.h"

#include <emscripten/emscripten.h>

#include "platform/loop/engine.h"

namespace engine {

namespace {

// Longer than this between two frames is a pause, not a slow frame.
constexpr double kPauseMs = 1000;
// Frame statistics kept; older ones are dropped in one go past twice this.
constexpr size_t kKeptFrames = 4096;

struct LoopState {
    Engine* engine = nullptr;
    BrowserLoopHooks hooks;
    bool first = true;
    double lastStart = -1;
    BrowserFrameTimes times;
};

LoopState& State() {
    static LoopState state;
    return state;
}

void Keep(std::vector<float>& list, double ms) {
    if (list.size() >= 2 * kKeptFrames) list.erase(list.begin(), list.end() - kKeptFrames);
    list.push_back(static_cast<float>(ms));
}

void OneFrame(void*) {
    LoopState& s = State();
    if (s.engine->QuitRequested()) {
        emscripten_cancel_main_loop();
        if (s.hooks.stopped) s.hooks.stopped();
        return;
    }
    if (s.hooks.beforeFrame && !s.hooks.beforeFrame()) {
        s.lastStart = -1;
        return;
    }
    const double start = emscripten_get_now();
    s.engine->Frame();
    Keep(s.times.workMs, emscripten_get_now() - start);
    if (s.lastStart >= 0) Keep(s.times.intervalMs, start - s.lastStart);
    s.lastStart = start;
    if (s.first) {
        s.first = false;
        if (s.hooks.firstFrame) s.hooks.firstFrame();
    }
}

}  // namespace

double BrowserClock::BeginFrame(int targetFrameRate) {
    const double nominal = targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
    const double now = emscripten_get_now();
    const double last = m_Last;
    m_Last = now;
    if (last < 0 || now - last > kPauseMs || now < last) return nominal;
    return (now - last) / 1000.0;
}

const BrowserFrameTimes& BrowserFrameStats() {
    return State().times;
}

void RunInBrowser(Engine& engine, BrowserLoopHooks hooks) {
    LoopState& s = State();
    s.engine = &engine;
    s.hooks = std::move(hooks);
    s.first = true;
    s.lastStart = -1;
    s.times.intervalMs.reserve(2 * kKeptFrames);
    s.times.workMs.reserve(2 * kKeptFrames);
    // 0 frames per second: the browser's animation frames. Not simulating an
    // infinite loop: the caller returns and the page's event loop runs on.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, false);
}

}  // namespace engine
