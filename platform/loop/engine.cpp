/*
 * Drives the game frame by frame: Frame advances the clocks, then runs hooks, scene handlers and
 * routines in a fixed order, with FixedSteps catching physics time up to game time. Run repeats
 * Frame until a quit or a frame limit. Shutdown ends the scene once, from the caller or the
 * destructor.
 */
#include "platform/loop/engine.h"

#include <algorithm>
#include <cassert>

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_Clock(clock ? std::move(clock) : std::make_unique<HeadlessClock>()), m_Scene(true) {
    m_Scene.SetRoutines(&m_Routines);
}

Engine::~Engine() {
    Shutdown();
    m_Routines.StopAll();
}

Engine& Engine::Current() {
    Engine* e = EngineContext::Current().engine;
    assert(e && "No Engine is running: create an engine::Engine (or a GameSession) first");
    return *e;
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& list = m_Hooks[static_cast<int>(phase)];
    HookId id = m_NextHook++;
    // upper_bound places a hook after those of equal order: adding 0 to {0, 0, 5} inserts it at
    // index 2.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, Hook{id, order, std::move(fn)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : m_Hooks)
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = m_Hooks[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i)
        list[i].fn();
}

void Engine::FixedSteps() {
    int steps = 0;
    for (;;) {
        // Read again for each step, so a handler's change applies from the next one. With steps of
        // 0.02 and 0.05 of game time, two steps run and 0.01 carries over.
        double fixed = m_Time.fixedDeltaTime;
        // A hair of tolerance so that summed frame times land on whole steps.
        if (m_Time.fixedTime + fixed > m_Time.gameTime + fixed * 1e-6) break;
        if (++steps > kMaxFixedStepsPerFrame) {
            // Catching up here drops the backlog, so the next frame doesn't inherit it.
            m_Time.fixedTime = m_Time.gameTime;
            break;
        }
        m_Time.fixedTime += fixed;
        m_Time.stepDeltaTime = fixed;
        // At half speed a 0.02 step spans 0.04 of unscaled time.
        m_Time.stepUnscaledDeltaTime = m_Time.timeScale > 0 ? fixed / m_Time.timeScale : 0.0;
        m_Time.inFixedStep = true;
        ++m_Time.fixedStepCount;
        m_Scene.RunStarts();
        m_Scene.RunFixedUpdate();
        RunHooks(FramePhase::FixedTweens);
        RunHooks(FramePhase::Physics);
        m_Time.inFixedStep = false;
    }
}

void Engine::Frame() {
    double real = m_Clock->BeginFrame(m_Time.targetFrameRate);
    // After a long stall only realTime advances by the full amount; the other clocks use the
    // capped value.
    double unscaled = std::min(real, m_Time.maximumDeltaTime);
    ++m_Time.frameCount;
    m_Time.realTime += real;
    m_Time.unscaledDeltaTime = unscaled;
    m_Time.unscaledTime += unscaled;
    m_Time.deltaTime = unscaled * m_Time.timeScale;
    m_Time.gameTime += m_Time.deltaTime;

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::UiEvents);
    FixedSteps();
    m_Scene.RunStarts();
    m_Scene.RunUpdate();
    m_Routines.RunTimed();
    RunHooks(FramePhase::Tweens);
    m_Scene.RunLateUpdate();
    RunHooks(FramePhase::LateTweens);
    RunHooks(FramePhase::Render);
    m_Routines.RunEndOfFrame();
    m_Scene.FlushDestroyed();
    RunHooks(FramePhase::FrameEnd);
}

// A quit is noticed between frames, so the current one always completes.
void Engine::Run(long long frames) {
    for (long long i = 0; (frames < 0 || i < frames) && !m_QuitRequested; ++i)
        Frame();
}

void Engine::Shutdown() {
    if (m_ShutDown) return;
    // Set first, so a quit handler calling Shutdown again returns at once.
    m_ShutDown = true;
    m_Scene.ApplicationQuit();
    m_Scene.Clear();
}

}  // namespace engine
