/*
 * Runs routines and delayed calls on the thread that calls it. Start takes over a coroutine frame
 * and runs its first step; later, RunTimed and RunEndOfFrame resume those whose wait is over. A
 * record holds a stack of nested routines with the innermost last, and Advance works on that end
 * until something waits. Ended entries are only marked, and Sweep erases them once m_Depth is back
 * to 0, so the indices used by passes in progress stay valid.
 */
#include "platform/routines/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/time/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto rec = std::make_shared<RoutineRecord>();
    rec->owner = owner;
    Routine::Handle h = routine.Release();
    h.promise().record = rec.get();
    rec->stack.push_back(h);
    m_Records.push_back(rec);
    RoutineHandle handle(rec);
    // The routine may end within this call; its record then stays listed as finished until a later
    // sweep, and the returned handle reads as not running.
    Advance(*rec);
    return handle;
}

// Resumes the innermost routine until something has to wait. A finished
// inner routine hands over to the one that awaited it in the same call.
void RoutineScheduler::Advance(RoutineRecord& r) {
    ++m_Depth;
    while (!r.stack.empty() && !r.stopRequested) {
        Routine::Handle h = r.stack.back();
        auto& p = h.promise();
        // The old wait is cleared before resuming, so what is found afterwards was set by this
        // step.
        p.wait = WaitKind::None;
        p.predicate = nullptr;
        r.running = true;
        h.resume();
        r.running = false;
        if (r.stopRequested) break;
        // Checked before pushedChild because p lives in the coroutine frame and is gone after
        // destroy().
        if (h.done()) {
            h.destroy();
            r.stack.pop_back();
            continue;
        }
        // If A has just awaited B, B is now at the back of the stack and the next turn of the loop
        // starts it in the same frame.
        if (p.pushedChild) {
            p.pushedChild = false;
            continue;
        }
        --m_Depth;
        return;  // waiting
    }
    --m_Depth;
    Destroy(r);
}

void RoutineScheduler::Destroy(RoutineRecord& r) {
    // A coroutine frame must not be destroyed while it executes. The flag makes Advance leave its
    // loop after the step and call Destroy again, this time with running false.
    if (r.running) {
        // Stopped from inside itself: finished once the current step returns.
        r.stopRequested = true;
        return;
    }
    // Innermost first, since an inner routine may hold references to locals of the one awaiting
    // it.
    for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it)
        it->destroy();
    r.stack.clear();
    r.finished = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto r = handle.m_Record.lock()) {
        r->stopRequested = true;
        Destroy(*r);
    }
}

void RoutineScheduler::StopAllFor(const Component& owner) {
    ObjectId id = owner.Id();
    // Indexed, because destructors run by Destroy could start routines and grow the vector, which
    // would invalidate iterators.
    for (size_t i = 0; i < m_Records.size(); ++i) {
        RoutineRecord& r = *m_Records[i];
        if (!r.finished && r.owner.Id() == id) {
            r.stopRequested = true;
            Destroy(r);
        }
    }
    CancelInvokes(owner);
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < m_Records.size(); ++i) {
        m_Records[i]->stopRequested = true;
        Destroy(*m_Records[i]);
    }
    for (auto& d : m_Delayed)
        d.live = false;
    // Inside a pass or a routine's step the erasing is left to the outermost pass.
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float seconds,
                              bool realTime) {
    const TimeState& t = Time::State();
    double now = realTime ? t.unscaledTime : Time::GameTimeD();
    // The owner's presence is stored separately, so that a call made without an owner can be told
    // from one whose owner has since been destroyed.
    m_Delayed.push_back(
        {owner, owner != nullptr, std::move(fn), now + seconds, t.frameCount, realTime, true});
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
    ObjectId id = owner.Id();
    for (auto& d : m_Delayed)
        if (d.hasOwner && d.owner.Id() == id) d.live = false;
}

bool RoutineScheduler::IsInvoking(const Component& owner) const {
    ObjectId id = owner.Id();
    return std::any_of(m_Delayed.begin(), m_Delayed.end(), [&](const Delayed& d) {
        return d.live && d.hasOwner && d.owner.Id() == id;
    });
}

// A wait of 0 seconds begun in frame 10 is ready in frame 11 at the earliest. The 1e-9 margin
// keeps rounding in the summed deadline from costing an extra frame.
bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    const TimeState& t = Time::State();
    switch (p.wait) {
        case WaitKind::GameSeconds:
            // Never in the frame the wait began, like a zero wait elsewhere.
            return t.frameCount > p.frame && t.gameTime >= p.until - 1e-9;
        case WaitKind::RealSeconds:
            return t.frameCount > p.frame && t.unscaledTime >= p.until - 1e-9;
        case WaitKind::NextFrame:
            return t.frameCount > p.frame;
        case WaitKind::Until:
            return t.frameCount > p.frame && (!p.predicate || p.predicate());
        // End-of-frame waits land here, which leaves them to RunEndOfFrame.
        default:
            return false;
    }
}

void RoutineScheduler::RunTimed() {
    ++m_Depth;
    const TimeState& t = Time::State();
    size_t n = m_Records.size();
    for (size_t i = 0; i < n; ++i) {
        auto rec = m_Records[i];  // keeps it alive through its own stop
        if (rec->finished || rec->stack.empty()) continue;
        // A non-zero index means an owner was given, so routines started without one pass this
        // test.
        if (rec->owner.Id().index != 0 && !rec->owner) {  // owner destroyed
            Destroy(*rec);
            continue;
        }
        if (Ready(rec->stack.back().promise())) Advance(*rec);
    }
    // Delayed calls added during this pass wait for the next one.
    size_t m = m_Delayed.size();
    for (size_t i = 0; i < m; ++i) {
        if (!m_Delayed[i].live) continue;
        if (m_Delayed[i].hasOwner && !m_Delayed[i].owner) {
            m_Delayed[i].live = false;
            continue;
        }
        double now = m_Delayed[i].realTime ? t.unscaledTime : t.gameTime;
        if (t.frameCount > m_Delayed[i].frame && now >= m_Delayed[i].due - 1e-9) {
            // Marked dead and moved out before the call: fn may cancel invokes, or add new ones
            // that reallocate m_Delayed while it runs.
            m_Delayed[i].live = false;
            auto fn = std::move(m_Delayed[i].fn);
            fn();
        }
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    ++m_Depth;
    // The count is fixed up front, so a routine started during this pass that waits for the end of
    // the frame resumes in the next pass.
    size_t n = m_Records.size();
    for (size_t i = 0; i < n; ++i) {
        auto rec = m_Records[i];
        if (rec->finished || rec->stack.empty()) continue;
        if (rec->stack.back().promise().wait == WaitKind::EndOfFrame) Advance(*rec);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(m_Records, [](const std::shared_ptr<RoutineRecord>& r) { return r->finished; });
    std::erase_if(m_Delayed, [](const Delayed& d) { return !d.live; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(m_Records.begin(), m_Records.end(), [](auto& r) { return !r->finished; }));
}

}  // namespace engine
