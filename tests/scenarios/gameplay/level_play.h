#pragma once
// Plays the shipped game headless, as a player would (scenario tests and the
// whole-game frame benchmark share it): the real scene and level templates,
// the level started with the game manager's StartGame as the welcome screen
// calls it, and a finger that presses, drags and lets go at screen points
// through the scripted input backend. The HUD's full-screen touch area
// passes presses on to the input manager, as it does for a player.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "input/input_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/null/null_renderer.h"
#include "platform/storage/settings_store.h"

namespace scenario {

using engine::Vector2;
using engine::Vector3;
using QuillfenSDK::GameManager;
using QuillfenSDK::InputManager;

// The screen's middle, where every press starts.
inline const Vector2 kCentre{270, 480};

// A session option that plays on a phone screen of the given size: the
// input reports it and the headless renderer lays out and projects to it.
inline std::function<void(arcblade::GameSessionOptions&)> OnScreen(int width, int height,
                                                                   float dpi = 0) {
    return [=](arcblade::GameSessionOptions& options) {
        if (auto* script = dynamic_cast<engine::ScriptedInput*>(options.input.get()))
            script->SetScreen(width, height, dpi);
        options.renderer = [=](engine::Engine& engine) {
            return std::make_unique<engine::NullRenderer>(engine, width, height);
        };
    };
}

class LevelPlay {
  public:
    // Stored level `level` (the template at that index of the level list,
    // the tutorial when negative).
    // `configure` may change the session's backends before it is made (a
    // recorder around the input, another clock).
    LevelPlay(const std::filesystem::path& resources, const std::filesystem::path& data, int level,
              const std::function<void(arcblade::GameSessionOptions&)>& configure = {}) {
        engine::AssetDatabase::Global().SetRoot(resources);
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::GameSettings::ResetInstance();
        arcblade::GameSession::RegisterTypes();
        {
            engine::SettingsStore seed(data);
            seed.SetInt("HighScoreLevel", level);
            seed.SetInt("CurrentLevel", level);
        }
        arcblade::GameSessionOptions options;
        options.dataFolder = data;
        auto input = std::make_unique<engine::ScriptedInput>();
        m_Script = input.get();
        options.input = std::move(input);
        if (configure) configure(options);
        m_Session = std::make_unique<arcblade::GameSession>(std::move(options));
        m_Loaded = m_Session->LoadMainScene();
        Frame();
    }

    bool Loaded() const { return m_Loaded; }
    engine::ScriptedInput& Script() { return *m_Script; }
    arcblade::GameSession& Session() { return *m_Session; }
    engine::Scene& Scene() { return m_Session->Engine().GetScene(); }
    GameManager& Game() { return *GameManager::Instance(); }
    Level& TheLevel() { return *CurrentGameLevel(); }
    PlayerBehavior& Hero() { return *CurrentPlayer(); }
    int StoredLevel() { return StorageManager::Instance()->CurrentLevel(); }

    void Frame() { m_Session->Engine().Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the condition holds, at most `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The welcome screen's tap.
    void Start() { Game().StartGame(); }

    // Where the finger goes to turn the hero towards a world point with an
    // aim range, in the configured input mode: on the ground behind the hero
    // (pointer-ray mode: the range is the squared distance), or a pull away
    // from the point from the middle of the screen (drag mode).
    Vector2 FingerFor(const Vector3& point, float range = 10.5f) {
        return FingerFor(point, range, Hero().GetTransform().Position());
    }
    Vector2 FingerFor(const Vector3& point, float range, const Vector3& hero) {
        Vector3 d = point - hero;
        d.y = 0;
        d = engine::math::Normalized(d);
        const engine::Camera* camera = engine::Camera::Main();
        const auto& input = QuillfenSDK::GameConfig::Instance()->Input;
        if (input.InputType == eInputType::Raycast && camera) {
            const float pull = std::sqrt(range);
            const Vector3 behind(hero.x - d.x * pull, 0, hero.z - d.z * pull);
            const Vector3 screen = camera->WorldToScreenPoint(behind);
            return {screen.x, screen.y};
        }
        // The drag is scaled by the sensitivity and the screen ratio.
        float ratio = InputManager::Instance()->GetScreenRatio().x;
        const float pixels = range / (input.DragSensitivity.x * ratio);
        return kCentre + Vector2(-d.x, -d.z) * pixels;
    }

    // The finger down in the middle of the screen, then dragged to `finger`.
    void Press(const Vector2& finger) {
        m_Script->MovePointer(kCentre);
        m_Script->PressPointer();
        Frame();
        m_Script->MovePointer(finger);
    }
    void Release() {
        m_Script->ReleasePointer();
        Frame();
    }
    // Press, drag to `finger` and hold there, then let go.
    void Fling(const Vector2& finger, float holdSeconds = 1.0f) {
        Press(finger);
        Frames(int(holdSeconds * 60));
        Release();
    }
    // A fling that launches the hero towards a world point on the ground,
    // `range` far (at most the longest aim). The finger stays on its spot of
    // the ground while the camera moves, as a player's would.
    void FlingTowards(const Vector3& point, float holdSeconds = 1.0f, float range = 10.5f) {
        const Vector3 hero = Hero().GetTransform().Position();
        Press(FingerFor(point, range));
        for (int i = 0; i < int(holdSeconds * 60); ++i) {
            Frame();
            m_Script->MovePointer(FingerFor(point, range, hero));
        }
        Release();
    }

    // A player's strike at one enemy: the finger follows the enemy while
    // the hero turns and lets go as soon as the preview has locked on to it
    // (at most `maxHold` seconds). False when it never locked on.
    bool Strike(Enemy& enemy, float maxHold = 1.0f) {
        const Vector3 hero = Hero().GetTransform().Position();
        const float longest = QuillfenSDK::GameConfig::Instance()->Player.MaxAimRange;
        auto finger = [&] {
            const Vector3 at = enemy.GetTransform().Position();
            return FingerFor(at, std::min(GroundDistance(at) + 1.0f, longest), hero);
        };
        auto locked = [&] {
            return Hero().m_HasTarget &&
                   engine::math::Distance(Hero().TargetPosition() * Vector3(1, 0, 1),
                                          enemy.GetTransform().Position() * Vector3(1, 0, 1)) <
                       0.5f;
        };
        Press(finger());
        for (int i = 0; i < int(maxHold * 60) && !locked(); ++i) {
            Frame();
            m_Script->MovePointer(finger());
        }
        const bool onTarget = locked();
        Release();
        return onTarget;
    }

    // The hero put down somewhere else, at rest.
    void Teleport(const Vector3& to) {
        Hero().GetTransform().SetPosition(to);
        if (auto* body = Hero().GetGameObject().GetComponent<engine::Rigidbody>()) {
            body->MovePosition(to);
            body->SetVelocity({0, 0, 0});
        }
    }
    // Every enemy taken out of the level without a kill, so only the arena
    // and its hazards act on the hero.
    void StandDownEnemies() {
        for (const auto& e : TheLevel().Enemies)
            if (e) e->GetGameObject().SetActive(false);
    }

    // The hero at rest on the ground (or dead): ready for the next fling.
    bool Still() {
        PlayerBehavior& hero = Hero();
        return hero.IsDead || (hero.Speed() < 0.01f && hero.m_IsGrounded);
    }
    // How far the hero is from a point, on the ground plane.
    float GroundDistance(const Vector3& to) {
        const Vector3 from = Hero().GetTransform().Position();
        return engine::math::Distance({to.x, 0, to.z}, {from.x, 0, from.z});
    }
    // The living enemy nearest to the hero, or null when all are dead.
    Enemy* NearestEnemy() {
        Enemy* best = nullptr;
        float bestDistance = 0;
        for (const auto& e : TheLevel().Enemies) {
            if (!e || e->IsDead) continue;
            const float d = GroundDistance(e->GetTransform().Position());
            if (!best || d < bestDistance) best = e.Get(), bestDistance = d;
        }
        return best;
    }

    Enemy* EnemyNamed(const std::string& name) {
        for (const auto& e : TheLevel().Enemies)
            if (e && e->Name() == name) return e.Get();
        return nullptr;
    }

  private:
    engine::ScriptedInput* m_Script = nullptr;
    std::unique_ptr<arcblade::GameSession> m_Session;
    bool m_Loaded = false;
};

}  // namespace scenario
