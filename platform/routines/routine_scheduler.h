#pragma once
// RoutineScheduler: runs started routines and delayed calls at their points
// of the frame: timed waits, next-frame waits and predicates after the
// per-frame handlers, end-of-frame waits after drawing.

#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/ref.h"
#include "platform/routines/routine.h"

namespace engine {

class Component;

struct RoutineRecord {
    Ref<Component> owner;
    std::vector<Routine::Handle> stack;  // innermost routine last
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; owner may be null for engine-level work.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllFor(const Component& owner);
    void StopAll();

    // Delayed calls in game time (or real time).
    void Invoke(Component* owner, std::function<void()> fn, float seconds, bool realTime = false);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner) const;

    // Frame points (called by the Engine).
    void RunTimed();
    void RunEndOfFrame();

    size_t RunningCount() const;

    // The open context's engine's scheduler, or null.
    static RoutineScheduler* Current() { return EngineContext::Current().routines; }

  private:
    struct Delayed {
        Ref<Component> owner;
        bool hasOwner;
        std::function<void()> fn;
        double due;
        long long frame;
        bool realTime;
        bool live;
    };

    void Advance(RoutineRecord& r);
    void Destroy(RoutineRecord& r);
    bool Ready(const Routine::promise_type& p) const;
    void Sweep();

    std::vector<std::shared_ptr<RoutineRecord>> m_Records;
    std::vector<Delayed> m_Delayed;
    int m_Depth = 0;
};

}  // namespace engine
