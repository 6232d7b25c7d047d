#pragma once
// Engine: owns the live scene, the clocks and the routine scheduler, and
// runs frames in this order:
//
//   1. Input        platform events and input sampling (hooks)
//   2. UiEvents     user-interface pointer events (hooks)
//   3. fixed steps  zero or more; each: start handlers due, OnFixedUpdate,
//                   FixedTweens hooks, Physics hooks (step, then contact reports)
//   4. start handlers due, then OnUpdate
//   5. routines and delayed calls waiting on time, frames or predicates
//   6. Tweens hooks, 7. OnLateUpdate, 8. LateTweens hooks, 9. Render hooks
//  10. end-of-frame routines, 11. deferred destruction, 12. FrameEnd hooks
//
// Subsystems (physics, tweens, input, drawing) plug in through hooks, so the
// core knows none of them.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/scene.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"

namespace engine {

enum class FramePhase {
    Input,
    UiEvents,
    FixedTweens,
    Physics,
    Tweens,
    LateTweens,
    Render,
    FrameEnd
};
inline constexpr int kFramePhaseCount = 8;

class Engine {
  public:
    // Without a clock: a headless clock of 1/60 s per frame.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the open EngineContext (platform/core/engine_context.h).
    static Engine& Current();
    static Engine* CurrentOrNull() { return EngineContext::Current().engine; }

    Scene& GetScene() { return m_Scene; }
    RoutineScheduler& Routines() { return m_Routines; }
    TimeState& GetTime() { return m_Time; }
    Clock& GetClock() { return *m_Clock; }

    using HookId = unsigned;
    // Hooks of one phase run in ascending order, then in the order added.
    HookId AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(HookId id);

    // One whole frame.
    void Frame();
    // Frames until Quit() is called, or `frames` frames when frames >= 0.
    void Run(long long frames = -1);
    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    // Tells every component the run ends, then destroys the scene's objects.
    void Shutdown();

    // Upper bound on fixed steps in one frame; if reached, the rest of the
    // frame's game time is dropped instead of stalling the game.
    static constexpr int kMaxFixedStepsPerFrame = 500;

  private:
    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
    };
    void RunHooks(FramePhase phase);
    void FixedSteps();

    TimeState m_Time;
    ContextSlot<&EngineContext::time> m_TimeSlot{&m_Time};
    std::unique_ptr<Clock> m_Clock;
    RoutineScheduler m_Routines;
    ContextSlot<&EngineContext::routines> m_RoutinesSlot{&m_Routines};
    Scene m_Scene;
    std::vector<Hook> m_Hooks[kFramePhaseCount];
    HookId m_NextHook = 1;
    bool m_QuitRequested = false;
    bool m_ShutDown = false;
    ContextSlot<&EngineContext::engine> m_Context{this};
};

}  // namespace engine
