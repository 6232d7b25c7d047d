#pragma once
// Singleton<T>: the base of every manager. T is the manager's most derived
// class, so `GameManager` derives (through GameManagerBase) from
// Singleton<GameManager> and Instance() is typed as the game's class.
//
// The first component of a type to be created (or looked up) wins; a later
// one removes its own object in its creation handler, before it is enabled,
// so a duplicate never subscribes to anything. A lookup never fails: when
// the scene has no T, an empty object carrying a fresh T is made.
//
// Overrides of OnAwakeEvent, OnStart and OnDisable call the base first.

#include <cassert>

#include "framework/singletons/i_singelton.h"
#include "framework/singletons/singleton_base.h"
#include "framework/singletons/singleton_log.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/type_name.h"
#include "platform/loop/engine.h"

template <typename T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
  public:
    // Set in authored data: the object survives scene loads.
    bool DontDestroyLoad = false;

    // The registered instance, found in the scene or made on demand.
    static T* Instance() {
        if (T* t = s_Instance.Get()) return t;
        engine::Scene& scene = engine::Engine::Current().GetScene();
        T* found = scene.FindObjectOfType<T>();
        s_Instance = found;
        if (!found) {
            const std::string& name = engine::TypeName<T>();
            engine::GameObject* go = scene.CreateObject("[Singleton] " + name);
            T* made = go->AddComponent<T>();
            s_Instance = made;
            singleton_log::InstanceCreated(name, *go);
        } else if (found->IsSingletonLogsEnabled()) {
            singleton_log::InstanceFound(engine::TypeName<T>(), found->GetGameObject());
        }
        return s_Instance.Get();
    }

    // Whether no instance is registered; looks nothing up.
    static bool IsInstanceNull() { return s_Instance.IsNull(); }

    void OnCreate() override {
        if (s_Instance.IsNull()) {
            s_Instance = this->GetGameObject().template GetComponent<T>();
        } else if (s_Instance.Get() != static_cast<const void*>(AsT())) {
            // A second manager of this type: its whole object goes. It is
            // switched off first, so that nothing on it or below it is
            // enabled or started in the meantime; the destruction itself is
            // deferred, because this is still inside that object's creation.
            engine::GameObject& go = this->GetGameObject();
            go.SetActive(false);
            this->GetScene().Destroy(&go);
            return;
        }
        if (DontDestroyLoad) setDontDestroyOnLoad();
        OnAwakeEvent();
    }

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    virtual void SetIsSingletonLogsEnabled(bool enabled) { m_IsSingletonLogsEnabled = enabled; }

    // Runs at the end of a successful registration.
    virtual void OnAwakeEvent() {}
    void OnStart() override {}
    void OnDisable() override {}

    void setDontDestroyOnLoad() {
        DontDestroyLoad = true;
        engine::Transform& t = this->GetTransform();
        if (t.Parent()) t.SetParent(nullptr, true);
        this->GetGameObject().MarkSurvivesSceneLoad();
    }

    bool m_IsSingletonLogsEnabled = false;

  protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;

  private:
    const T* AsT() const { return dynamic_cast<const T*>(this); }

    static inline engine::Ref<T> s_Instance;
};
