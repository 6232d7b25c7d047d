/*
 * Keeps a callable of any fitting type in an inline buffer and hides that type behind two function
 * pointers, one that calls it and one that destroys or moves it. Assign sets both, Reset and
 * MoveFrom clear both, and null pointers mean that the buffer holds no object.
 */
#pragma once
// SmallFunction<R(Args...)>: a move-only callable kept inside the object,
// never on the heap. Tweens are pooled and made and killed many times a
// second, so their callbacks must not allocate; a callable that does not fit
// is a compile error that says what to do about it.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 48>
class SmallFunction;

template <typename R, typename... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
  public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    // Leaves SmallFunction itself to the move constructor, and takes part in overload resolution
    // only for callables that fit the signature.
    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                          std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    SmallFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable before moving it.
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return m_Invoke != nullptr; }
    // Must not be called while empty, as m_Invoke is then null; test the object as a bool first.
    R operator()(Args... args) { return m_Invoke(m_Storage, std::forward<Args>(args)...); }

    void Reset() {
        if (m_Manage) m_Manage(Op::Destroy, m_Storage, nullptr);
        m_Invoke = nullptr;
        m_Manage = nullptr;
    }

  private:
    enum class Op { Destroy, Move };

    template <typename F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity,
                      "this callback captures too much to be kept without allocating: capture a "
                      "pointer or a Ref to your state instead of copies of it");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callback");
        if constexpr (requires { f == nullptr; }) {
            if (f == nullptr) return;  // an empty std::function or a null pointer
        }
        ::new (static_cast<void*>(m_Storage)) Fn(std::forward<F>(f));
        // A lambda without captures converts to a plain function pointer; Fn is fixed in its code,
        // so no type information needs storing.
        m_Invoke = [](void* self, Args... args) -> R {
            return (*static_cast<Fn*>(self))(std::forward<Args>(args)...);
        };
        m_Manage = [](Op op, void* self, void* from) {
            if (op == Op::Destroy) {
                static_cast<Fn*>(self)->~Fn();
            } else {
                ::new (self) Fn(std::move(*static_cast<Fn*>(from)));
                static_cast<Fn*>(from)->~Fn();
            }
        };
    }
    // Expects this object to be empty, which is why assignment resets first. The moved-from
    // callable is destroyed at once, and clearing other's pointers keeps its destructor from
    // destroying it again.
    void MoveFrom(SmallFunction& other) {
        if (!other.m_Manage) return;
        other.m_Manage(Op::Move, m_Storage, other.m_Storage);
        m_Invoke = other.m_Invoke;
        m_Manage = other.m_Manage;
        other.m_Invoke = nullptr;
        other.m_Manage = nullptr;
    }

    alignas(std::max_align_t) unsigned char m_Storage[Capacity];
    R (*m_Invoke)(void*, Args...) = nullptr;
    void (*m_Manage)(Op, void*, void*) = nullptr;
};

}  // namespace engine
