#include "gameplay/level/level.h"

#include "framework/game_manager/game_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/player_behavior.h"
#include "platform/assets/component_registry.h"

using QuillfenSDK::GameManager;

engine::Ref<engine::Component> Level::PlayerComponent() const {
    return Player;
}

void Level::OnEnable() {
    GameManager::OnEnemyKilled.Add<&Level::GameManager_OnEnemyKilled>(this);
}

void Level::OnDisable() {
    GameManager::OnEnemyKilled.Remove<&Level::GameManager_OnEnemyKilled>(this);
}

int Level::AliveEnemiesCount() const {
    int alive = 0;
    for (const engine::Ref<Enemy>& enemy : Enemies)
        if (const Enemy* e = enemy.Get(); e && !e->IsDead) ++alive;
    return alive;
}

void Level::GameManager_OnEnemyKilled() {
    // A kill after the level was lost (a bomb going off after the hero died)
    // completes nothing.
    GameManager* game = GameManager::Instance();
    if (AliveEnemiesCount() == 0 && game->GameState() == eGameState::Playing)
        game->LevelCompleted();
}

Level* CurrentGameLevel() {
    if (GameManager::IsInstanceNull()) return nullptr;
    return GameManager::Instance()->CurrentLevel.As<Level>().Get();
}

PlayerBehavior* CurrentPlayer() {
    if (GameManager::IsInstanceNull()) return nullptr;
    return GameManager::Instance()->Player.As<PlayerBehavior>().Get();
}

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Add<Level>().Field("Player", &Level::Player).Field("Enemies", &Level::Enemies);
}
