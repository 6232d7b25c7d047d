#pragma once
// EngineContext: the facilities one running game stands on, in one place.
//
// A game session (or a test) opens one EngineContext::Scope and makes its
// facilities inside it; each facility joins the context open at its making
// and leaves it when it goes. Every `X::Current()` accessor reads its slot
// here, so all of them follow one rule: the facility made last in the open
// context and still alive, or null (Engine::Current() and
// TweenManager::Current() assert instead of returning null). Closing a scope
// brings back the context that was open before, untouched; a test that opens
// its own scope starts from an empty world whatever ran before it.
//
// A new facility joins with one member, listed in its class and made in its
// constructor before anything reads Current():
//
//     ContextSlot<&EngineContext::audio> m_Context{this};
//
// and its `Current()` reads `EngineContext::Current().audio`. A facility of a
// kind not listed below gets a slot here first (a forward declaration and a
// pointer member), never a static of its own.
//
// Object ids are deliberately not per context: templates cached by the asset
// database outlive sessions and hold objects, and a generational id must
// never be looked up in a table other than the one that issued it. The
// process-wide ObjectRegistry (platform/core/object.h) is the one table; its
// LiveCount tells a test whether a session let go of everything.
//
// Facilities are made and destroyed in nested order (last made, first gone),
// as members of one owner are; the scope outlives them all.

#include <cassert>
#include <type_traits>

namespace engine {

class Engine;
class RoutineScheduler;
struct TimeState;
class TweenManager;
class PhysicsWorld;
class InputSystem;
class Renderer;
class AudioSystem;
class UiEventSystem;
class Haptics;
class OutsideServices;

struct EngineContext {
    // The frame loop, its clocks and its routine scheduler (made by Engine).
    Engine* engine = nullptr;
    TimeState* time = nullptr;
    RoutineScheduler* routines = nullptr;
    // Subsystems that hook into the frame.
    TweenManager* tweens = nullptr;
    PhysicsWorld* physics = nullptr;
    InputSystem* input = nullptr;
    Renderer* renderer = nullptr;
    // Places kept for the facilities still to come: sound, the interface's
    // pointer-event system and controller rumble.
    AudioSystem* audio = nullptr;
    UiEventSystem* uiEvents = nullptr;
    Haptics* haptics = nullptr;
    // Analytics, attribution, ads and the store's review prompt.
    OutsideServices* services = nullptr;

    // The open context; outside any scope, the process's base context.
    static EngineContext& Current() { return *s_Current; }

    // Opens a fresh, empty context until it goes out of scope.
    class Scope;

    bool Empty() const {
        return !engine && !time && !routines && !tweens && !physics && !input && !renderer &&
               !audio && !uiEvents && !haptics && !services;
    }

  private:
    static EngineContext s_Base;
    static EngineContext* s_Current;
};

inline EngineContext EngineContext::s_Base;
inline EngineContext* EngineContext::s_Current = &EngineContext::s_Base;

class EngineContext::Scope {
  public:
    Scope() : m_Prev(s_Current) { s_Current = &m_Context; }
    ~Scope() {
        assert(s_Current == &m_Context &&
               "EngineContext::Scope closed out of order: close scopes in reverse order of "
               "opening");
        assert(m_Context.Empty() &&
               "EngineContext::Scope closed while a facility still stands: destroy the "
               "engine, physics, tweens, input and renderer before their scope");
        s_Current = m_Prev;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    EngineContext& Context() { return m_Context; }

  private:
    EngineContext m_Context;
    EngineContext* m_Prev;
};

// A facility's membership of the context open when it was made: it fills its
// slot on construction and, if it still holds it, puts back what was there
// before on destruction.
template <auto Slot>
class ContextSlot;

template <class Facility, Facility* EngineContext::*Slot>
class ContextSlot<Slot> {
  public:
    explicit ContextSlot(Facility* self)
        : m_Context(&EngineContext::Current()), m_Self(self), m_Prev(m_Context->*Slot) {
        m_Context->*Slot = self;
    }
    ~ContextSlot() {
        if (m_Context->*Slot == m_Self) m_Context->*Slot = m_Prev;
    }
    ContextSlot(const ContextSlot&) = delete;
    ContextSlot& operator=(const ContextSlot&) = delete;

    // The context this facility belongs to (it may not be the open one).
    EngineContext& Context() const { return *m_Context; }

  private:
    EngineContext* m_Context;
    Facility* m_Self;
    Facility* m_Prev;
};

}  // namespace engine
