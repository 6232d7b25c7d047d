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

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
  public:
    using Function = std::function<void(Args...)>;

    // A handle for a free-standing handler added with Add(function).
    struct Token {
        unsigned long long id = 0;
        bool operator==(const Token&) const = default;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <auto Member, typename T>
    void Add(T* object) {
        m_Handlers.push_back({object, &Thunk<Member, T>, nullptr, 0});
    }
    template <auto Member, typename T>
    void Remove(T* object) {
        RemoveWhere(
            [&](const Handler& h) { return h.object == object && h.thunk == &Thunk<Member, T>; });
    }

    Token Add(Function fn) {
        Token t{++m_NextToken};
        m_Handlers.push_back({nullptr, nullptr, std::move(fn), t.id});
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

    size_t Count() const {
        size_t n = 0;
        for (auto& h : m_Handlers)
            n += h.live ? 1 : 0;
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
            if (h.thunk) {
                h.thunk(h.object, args...);
            } else {
                Function fn = h.fn;  // the handler may remove itself while running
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
        Function fn;
        unsigned long long token;
        bool live = true;
    };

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
