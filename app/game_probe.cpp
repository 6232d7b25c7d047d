/*
 * Builds a JSON snapshot by asking each global facility in turn for its state and dumping the
 * result to a string. Where a facility is absent its keys are left out, so a reader must test for
 * a key first; frame and timeScale are written in every case. Nothing is kept between calls. World
 * positions go through the main camera to become screen points.
 */
#include "app/game_probe.h"

#include <nlohmann/json.hpp>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "gameplay/tutorial/tutorial_panel.h"
#include "input/input_manager.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace arcblade {

namespace {

nlohmann::json Point(const engine::Vector3& p) {
    // Screen points pass through here too, so they also carry three numbers.
    return nlohmann::json::array({p.x, p.y, p.z});
}

// Where a world point is drawn, or null without a camera.
nlohmann::json Screen(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    return Point(camera->WorldToScreenPoint(world));
}

}  // namespace

std::string GameProbeJson() {
    nlohmann::json j;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    // Without an engine the frame reads 0 instead of being left out.
    j["frame"] = engine ? engine->GetTime().frameCount : 0;
    j["timeScale"] = engine::Time::TimeScale();
    if (auto* gm = QuillfenSDK::GameManager::Instance()) {
        j["gameState"] = ToString(gm->GameState());
        j["paused"] = gm->IsPaused;
    }
    if (auto* storage = StorageManager::Instance()) j["storedLevel"] = storage->CurrentLevel();
    if (const Level* level = CurrentGameLevel()) {
        j["level"] = level->Name();
        j["enemiesAlive"] = level->CountAlive();
        nlohmann::json enemies = nlohmann::json::array();
        for (const auto& e : level->Enemies) {
            // Empty slots are skipped, so an index in the JSON need not match one in the level's
            // list.
            if (!e) continue;
            const engine::Vector3 at = e->GetTransform().Position();
            enemies.push_back({{"name", e->Name()},
                               {"dead", e->IsDead},
                               {"position", Point(at)},
                               {"screen", Screen(at)}});
        }
        // A level without enemies still gives an empty array; a missing key means no level.
        j["enemies"] = std::move(enemies);
    }
    if (const PlayerBehavior* hero = CurrentPlayer()) {
        const engine::Vector3 at = hero->GetTransform().Position();
        j["hero"] = {{"position", Point(at)},
                     {"screen", Screen(at)},
                     {"speed", hero->Speed()},
                     {"grounded", hero->m_IsGrounded},
                     {"dead", hero->IsDead}};
    }
    const TutorialPanel* panel =
        engine ? engine->GetScene().FindObjectOfType<TutorialPanel>() : nullptr;
    if (panel) {
        const engine::Text* label = panel->m_Text.Get();
        // A missing or hidden label reads as an empty string, while no key at all means that no
        // panel was found.
        j["prompt"] = label && label->GetGameObject().ActiveInHierarchy() ? label->GetText() : "";
    }
    if (auto* config = QuillfenSDK::GameConfig::Instance()) {
        const auto& input = config->Input;
        // The JSON library takes a list of pairs that each begin with a string as an object; the
        // inner pair of numbers stays an array.
        nlohmann::json aim = {{"type", static_cast<int>(input.InputType)},
                              {"sensitivity", {input.DragSensitivity.x, input.DragSensitivity.y}}};
        if (auto* manager = QuillfenSDK::InputManager::Instance())
            aim["screenRatio"] = {manager->ScreenRatio.x, manager->ScreenRatio.y};
        j["aim"] = std::move(aim);
    }
    return j.dump();
}

}  // namespace arcblade
