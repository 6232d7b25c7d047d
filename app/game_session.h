#pragma once
// GameSession: one run of the game with everything it stands on, made in the
// order the pieces need each other: the stored settings, the engine, physics
// with the project's settings, tweens, input, the renderer,
// then the one scene.
//
// The session opens its own engine context (platform/core/engine_context.h)
// before it makes anything and closes it last, so every `X::Current()` reads
// this session's facilities and nothing of a session before it. A facility
// made for the session (a renderer, audio) is made after it, or by it, so that
// it joins the session's context.
//
// The executable makes one; scenario tests make as many as they like, one
// after the other, to play the real game headless.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_frame.h"
#include "platform/input/input_system.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/services/outside_services.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_event_system.h"

namespace arcblade {

struct GameSessionOptions {
    // prefs.sqlite lives here; empty: settings are kept in memory only (with
    // an error line saying so).
    std::filesystem::path dataFolder;
    // Null: a headless clock of 1/60 s per frame.
    std::unique_ptr<engine::Clock> clock;
    // Null: scripted input (nothing pressed unless a test scripts it).
    std::unique_ptr<engine::InputBackend> input;
    // Makes the renderer once the engine stands; null: the headless one.
    std::function<std::unique_ptr<engine::Renderer>(engine::Engine&)> renderer;
    // Window mode: sound through the system's device (silent, with a
    // warning, on a machine without one) and rumble on game controllers.
    // Off: the headless sound and haptics, which keep time and report.
    bool soundAndRumble = false;
};

class GameSession {
  public:
    static constexpr const char* kMainScene = "scenes/main.json";

    // Every component and asset type authored data may name. Call once
    // before loading data (again is harmless).
    static void RegisterTypes();

    // Expects the asset database's root to be set (the resources folder).
    explicit GameSession(GameSessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the main scene: the managers register and the current level
    // loads. False (with the loader's error line) when it can't be used.
    bool LoadMainScene();

    engine::Engine& Engine() { return *m_Engine; }
    engine::PhysicsWorld& Physics() { return *m_Physics; }
    engine::TweenManager& Tweens() { return *m_Tweens; }
    engine::InputSystem& Input() { return *m_Input; }
    engine::Renderer& Renderer() { return *m_Renderer; }
    engine::SettingsStore& Settings() { return *m_Settings; }
    engine::UiEventSystem& Ui() { return *m_Ui; }
    engine::AudioSystem& Audio() { return *m_Audio; }
    engine::Haptics& Haptics() { return *m_Haptics; }

    engine::EngineContext& Context() { return m_Context.Context(); }

  private:
    // First member: open before anything is made, closed after all is gone.
    engine::EngineContext::Scope m_Context;
    std::unique_ptr<engine::SettingsStore> m_Settings;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::PhysicsWorld> m_Physics;
    std::unique_ptr<engine::TweenManager> m_Tweens;
    std::unique_ptr<engine::InputSystem> m_Input;
    std::unique_ptr<engine::OutsideServices> m_Services;
    std::unique_ptr<engine::UiEventSystem> m_Ui;
    std::unique_ptr<engine::AudioSystem> m_Audio;
    std::unique_ptr<engine::Haptics> m_Haptics;
};

}  // namespace arcblade
