#pragma once
// Event<Args...>: a class-level multicast event.
//
//   static inline Event<int> OnMoneyChanged;
//   OnMoneyChanged.Add<&Counter::Refresh>(this);     // in OnEnable
//   OnMoneyChanged.Remove<&Counter::Refresh>(this);  // in OnDisable
//   OnMoneyChanged.Raise(120);
//
// Handlers run in subscription order. A raise works on the handlers present
// when it began: handlers added during a raise wait for the next one. A
// handler removed during a raise is not called any more in that raise either,
// because its object may be gone by then. Raising an event with no handlers
// is fine: there is nothing to test first.
//
// Adding the same (object, member) twice subscribes it twice; Remove takes
// away the most recent one.
//
// A handler on an engine object (a component, a game object) remembers the
// object's generational id and skips itself, for good, once the object is
// destroyed: a forgotten Remove costs nothing instead of a call into freed
// memory. Events are class-level statics that outlive a game session, so
// every event knows the others (EventBase::ForEach), and a test can check
// that none still reaches a live subscriber when a session ends.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class EventBase {
  public:
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    // Handlers that would still run: not removed, and their object (if an
    // engine object) alive.
    virtual size_t Count() const = 0;
    // Every event of the program, in no particular order.
    template <typename Fn>
    static void ForEach(Fn fn) {
        for (EventBase* e = Head(); e; e = e->m_Next)
            fn(*e);
    }

  protected:
    EventBase() : m_Next(Head()) {
        if (m_Next) m_Next->m_Prev = this;
        Head() = this;
    }
    virtual ~EventBase() {
        if (m_Prev)
            m_Prev->m_Next = m_Next;
        else
            Head() = m_Next;
        if (m_Next) m_Next->m_Prev = m_Prev;
    }

  private:
    // A function's static: ready however early an event is made.
    static EventBase*& Head() {
        static EventBase* head = nullptr;
        return head;
    }
    EventBase* m_Prev = nullptr;
    EventBase* m_Next = nullptr;
};

template <typename... Args>
class Event : public EventBase {
  public:
    using Function = std::function<void(Args...)>;

    // A handle for a free-standing handler added with Add(function).
    struct Token {
        unsigned long long id = 0;
        bool operator==(const Token&) const = default;
    };

    Event() = default;

    template <auto Member, typename T>
    void Add(T* object) {
        ObjectId id;
        if constexpr (std::is_base_of_v<Object, T>) id = static_cast<const Object*>(object)->Id();
        m_Handlers.push_back({object, &Thunk<Member, T>, nullptr, 0, id});
    }
    template <auto Member, typename T>
    void Remove(T* object) {
        RemoveWhere(
            [&](const Handler& h) { return h.object == object && h.thunk == &Thunk<Member, T>; });
    }

    Token Add(Function fn) {
        Token t{++m_NextToken};
        m_Handlers.push_back(
            {nullptr, nullptr, std::make_unique<Function>(std::move(fn)), t.id, ObjectId{}});
        return t;
    }
    void Remove(Token token) {
        if (token.id == 0) return;
        RemoveWhere([&](const Handler& h) { return h.token == token.id; });
    }

    // Removes every handler of this object (handy in a destroy handler).
    void RemoveAll(const void* object) {
        for (auto& h : m_Handlers)
            if (h.object == object && h.live) Kill(h);
    }
    void Clear() {
        for (auto& h : m_Handlers)
            Kill(h);
    }

    size_t Count() const override {
        size_t n = 0;
        for (auto& h : m_Handlers)
            n += h.live && !Gone(h) ? 1 : 0;
        return n;
    }

    template <typename... A>
    void Raise(A&&... args) {
        ++m_Depth;
        size_t n = m_Handlers.size();  // the snapshot: later additions wait
        for (size_t i = 0; i < n; ++i) {
            // Index each time: the vector may grow (and move) during a handler.
            Handler& h = m_Handlers[i];
            if (!h.live) continue;
            if (Gone(h)) {
                Kill(h);
                continue;
            }
            if (h.thunk) {
                h.thunk(h.object, args...);
            } else {
                // The function lives on its own, so neither a handler added
                // (the list may move) nor one removing itself disturbs it;
                // removed functions are freed once no raise is running.
                Function& fn = *h.fn;
                fn(args...);
            }
        }
        if (--m_Depth == 0 && m_Dead) Compact();
    }
    template <typename... A>
    void operator()(A&&... args) {
        Raise(std::forward<A>(args)...);
    }

  private:
    struct Handler {
        void* object;
        void (*thunk)(void*, Args...);
        std::unique_ptr<Function> fn;
        unsigned long long token;
        ObjectId owner;  // null unless the object is an engine object
        bool live = true;
    };

    // Its engine object was destroyed (its id no longer resolves to it).
    static bool Gone(const Handler& h) {
        return !h.owner.IsNull() && ObjectRegistry::Resolve(h.owner) == nullptr;
    }

    template <auto Member, typename T>
    static void Thunk(void* object, Args... args) {
        (static_cast<T*>(object)->*Member)(args...);
    }

    template <typename Pred>
    void RemoveWhere(Pred pred) {
        for (size_t i = m_Handlers.size(); i-- > 0;) {
            if (m_Handlers[i].live && pred(m_Handlers[i])) {
                Kill(m_Handlers[i]);
                return;
            }
        }
    }
    void Kill(Handler& h) {
        h.live = false;
        ++m_Dead;
        if (m_Depth == 0) Compact();
    }
    void Compact() {
        std::erase_if(m_Handlers, [](const Handler& h) { return !h.live; });
        m_Dead = 0;
    }

    std::vector<Handler> m_Handlers;
    int m_Depth = 0;
    size_t m_Dead = 0;
    unsigned long long m_NextToken = 0;
};

}  // namespace engine
