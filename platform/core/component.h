#pragma once
// Component: a behaviour attached to a GameObject. The scene calls it through
// its life cycle:
//
//   OnCreate        once, when its object is first active in a live scene
//                   (synchronously inside the call that made it so)
//   OnEnable        each time it becomes enabled on an active object
//   OnStart         once, before its first OnUpdate / OnFixedUpdate
//   OnFixedUpdate   every fixed step     OnUpdate      every frame
//   OnLateUpdate    every frame, after all OnUpdate calls
//   OnDisable       each time it stops being enabled and active
//   OnDestroy       once, when destroyed (after OnDisable)
//   OnApplicationQuit when the run ends
//
// Per-step calls cost nothing for components that do not override them:
// which of OnFixedUpdate, OnUpdate and OnLateUpdate a type overrides is read
// from the type when it is compiled (ComponentTypeOf), and a component goes
// only on the lists of the steps its type overrides. An override may call
// the base version (it does nothing). Only a component attached with a type
// record of unknown make falls back to the base versions taking it off
// their list the first time they run.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_name.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Component;
class Routine;
class RoutineHandle;

// Copies components of one type another way than its copy constructor (the
// component registry copies through the type's field table).
class ComponentCopier {
  public:
    virtual std::unique_ptr<Component> Copy(const Component& source) const = 0;

  protected:
    ~ComponentCopier() = default;
};

// What the scene needs to know about a component type to copy it.
struct ComponentType {
    std::string name;
    // Preferred when set: the one copier the type's field table gives it.
    mutable const ComponentCopier* copier = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  // null: not copyable
    // Fixed, update, late: whether the type overrides that per-step call.
    bool steps[3] = {true, true, true};
    const std::type_info* rtti = nullptr;
};

template <typename T>
const ComponentType& ComponentTypeOf();

class Component : public Object {
  public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // The owning object's name.
    const std::string& Name() const;
    const ComponentType& Type() const { return *m_Type; }

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return m_EnableCalled; }
    bool IsCreated() const { return m_Created; }
    bool IsStarted() const { return m_Started; }

    template <typename T>
    T* GetComponent() const;

    // Routines: the first step runs inside StartRoutine. They stop when this
    // object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls fn after `seconds` of game time, unless cancelled or the object is
    // deactivated or destroyed first.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate();
    virtual void OnFixedUpdate();
    virtual void OnLateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // What a copy carries besides its fields: the enabled flag (and the
    // per-step lists the original left), never the life-cycle state.
    void CopyDesignStateFrom(const Component& other) {
        m_Enabled = other.m_Enabled;
        for (int i = 0; i < kStepCount; ++i)
            m_SkipStep[i] = other.m_SkipStep[i];
    }

  protected:
    Component() = default;
    // Copies carry the designer-set state (fields, enabled flag), never the
    // life-cycle state of the original.
    Component(const Component& other) : Object(other) { CopyDesignStateFrom(other); }

  private:
    friend class Scene;
    friend class GameObject;
    enum Step { kFixed = 0, kUpdate = 1, kLate = 2, kStepCount = 3 };

    GameObject* m_GameObject = nullptr;
    const ComponentType* m_Type = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_EnableCalled = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Destroying = false;
    bool m_PendingDestroy = false;
    bool m_SkipStep[kStepCount] = {false, false, false};
    int32_t m_Slot[kStepCount] = {-1, -1, -1};
};

// Whether T (or a base between it and Component) overrides a per-step call:
// the member found from T is then not Component's own. A redeclaration out
// of reach (private or protected in T) is an override too.
#define ENGINE_OVERRIDES_STEP(T, Member)                                         \
    [] {                                                                         \
        if constexpr (requires { &T::Member; })                                  \
            return !std::is_same_v<decltype(&T::Member), void (Component::*)()>; \
        else                                                                     \
            return true;                                                         \
    }()

template <typename T>
const ComponentType& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "ComponentTypeOf<T> needs a Component type");
    static const ComponentType type = [] {
        ComponentType t;
        t.name = TypeName<T>();
        t.steps[0] = ENGINE_OVERRIDES_STEP(T, OnFixedUpdate);
        t.steps[1] = ENGINE_OVERRIDES_STEP(T, OnUpdate);
        t.steps[2] = ENGINE_OVERRIDES_STEP(T, OnLateUpdate);
        t.rtti = &typeid(T);
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        }
        return t;
    }();
    return type;
}

#undef ENGINE_OVERRIDES_STEP

}  // namespace engine
