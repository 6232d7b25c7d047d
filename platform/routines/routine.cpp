/*
 * Implements the awaiting side of routines: suspending writes the wait's kind, and where needed
 * its deadline, frame or predicate, into the promise, where the scheduler reads it to decide when
 * to resume. Awaiting another routine instead pushes it onto the record's stack. A Routine owns
 * its coroutine frame until Release hands it over.
 */
#include "platform/routines/routine.h"

#include "platform/log/log.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/time/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Exceptions never cross the frame loop: the routine ends here.
    try {
        // Rethrowing lets the handlers tell the exception's type; once this function returns, the
        // coroutine reaches its final suspend point and counts as done.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("A routine ended with an exception: {}", e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

// The record's stack takes over the child's frame, and the child gets the same record so that it
// can await further routines. pushedChild tells Advance to run the child at once instead of
// treating the parent as waiting.
void Routine::await_suspend(Handle parent) {
    RoutineRecord* rec = parent.promise().record;
    Handle child = Release();
    child.promise().record = rec;
    rec->stack.push_back(child);
    parent.promise().pushedChild = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::GameSeconds;
    p.until = Time::GameTimeD() + seconds;
    p.frame = Time::FrameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.until = Time::State().unscaledTime + seconds;
    p.frame = Time::FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.frame = Time::FrameCount();
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::EndOfFrame;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.predicate = std::move(predicate);
    p.frame = Time::FrameCount();
}

WaitUntil WaitFor(std::shared_ptr<const AsyncOperation> operation) {
    // A null operation counts as done, so awaiting it does not suspend.
    return WaitUntil{[op = std::move(operation)] { return !op || op->IsDone(); }};
}

bool RoutineHandle::IsRunning() const {
    auto r = m_Record.lock();
    return r && !r->finished && !r->stopRequested;
}

}  // namespace engine
