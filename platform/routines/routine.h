#pragma once
// Routines: work spread over several frames, written as C++20 coroutines.
//
//   Routine Shaker::Shake(float seconds) {
//       while (...) {
//           Step();
//           co_await NextFrame();          // or WaitForSeconds(0.1f), ...
//       }
//   }
//   RoutineHandle h = StartRoutine(Shake(0.5f));   // first step runs here
//
// A routine may co_await another Routine: it runs inside, and the outer one
// goes on once it ends. Waits in game time follow the time scale; waits in
// real seconds do not.

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/routines/coroutine.h"

namespace engine {

class RoutineScheduler;
struct RoutineRecord;

// Something that completes on its own, checked once per frame.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;     // game or real time to resume at
        long long frame = 0;  // frame the wait began in
        std::function<bool()> predicate;
        RoutineRecord* record = nullptr;
        bool pushedChild = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(m_Handle); }
    Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }

    // co_await on a routine runs it inside the current one.
    bool await_ready() const noexcept { return !m_Handle; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle m_Handle;
};

// Awaitables. Their constructors let them be made with parentheses on
// compilers without C++20's parenthesised aggregate initialisation.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Waits until the operation says it is done (checked once per frame).
WaitUntil WaitFor(std::shared_ptr<const AsyncOperation> operation);

// Refers to a started routine; reads as not running once it ended or stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool IsRunning() const;
    bool operator==(const RoutineHandle& o) const { return m_Record.lock() == o.m_Record.lock(); }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : m_Record(std::move(r)) {}
    std::weak_ptr<RoutineRecord> m_Record;
};

}  // namespace engine
