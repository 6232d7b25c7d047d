#pragma once
// AutoSingleton<T>: a light component singleton that makes a temporary object
// of its own when the scene has none, and stops answering once the
// application quits (so nothing builds a new one during shutdown).
// Duplicates are tolerated: the first one registered answers.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

template <typename T>
class AutoSingleton : public engine::Component {
  public:
    static constexpr const char* STR_NoInstanceOfATemporaryOneIsCreated =
        "No instance of {0}, a temporary one is created.";
    static constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
    static constexpr const char* STR_ProblemDuringTheCreationOf =
        "Problem during the creation of {0}";

    static inline bool IsShuttingDown = false;

    static T* instance() {
        if (IsShuttingDown) return nullptr;
        if (T* t = m_Instance.Get()) return t;
        engine::Scene& scene = engine::Engine::Current().GetScene();
        m_Instance = scene.FindObjectOfType<T>();
        if (m_Instance.IsNull()) {
            const std::string& name = engine::TypeName<T>();
            engine::Log::Warning(fmt::runtime(STR_NoInstanceOfATemporaryOneIsCreated), name);
            engine::GameObject* go = scene.CreateObject(STR_TempInstanceOf + name);
            m_Instance = go->AddComponent<T>();
            if (m_Instance.IsNull()) {
                engine::Log::Error(fmt::runtime(STR_ProblemDuringTheCreationOf), name);
                return nullptr;
            }
        }
        T* t = m_Instance.Get();
        static_cast<AutoSingleton*>(t)->Init();
        return t;
    }

    // Called once an instance is registered.
    virtual void Init() {}

    void OnCreate() override {
        if (m_Instance.IsNull()) {
            m_Instance = dynamic_cast<T*>(this);
            Init();
        }
        engine::Log::Write(engine::LogLevel::Info, "Awaking: " + Name());
    }

    void OnApplicationQuit() override {
        IsShuttingDown = true;
        engine::Log::Write(engine::LogLevel::Info, "Quitting: " + Name());
        m_Instance = nullptr;
    }

  protected:
    AutoSingleton() = default;
    AutoSingleton(const AutoSingleton&) = default;

  private:
    static inline engine::Ref<T> m_Instance;
};
