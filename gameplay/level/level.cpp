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

namespace {

// The game manager keeps the level and its hero as untyped handles; the
// camera and the HUD ask for them every frame. The checked cast is made once
// per handle: ids are never reused, so the same id names the same object
// (or, once it is gone, nothing).
template <typename T, typename Untyped>
T* Typed(const engine::Ref<Untyped>& handle) {
    static engine::ObjectId s_Seen;
    static engine::Ref<T> s_Typed;
    if (handle.Id() != s_Seen || !s_Typed.Get()) {
        s_Seen = handle.Id();
        s_Typed = handle.template As<T>();
    }
    return s_Typed.Get();
}

}  // namespace

Level* CurrentGameLevel() {
    if (GameManager::IsInstanceNull()) return nullptr;
    return Typed<Level>(GameManager::Instance()->CurrentLevel);
}

PlayerBehavior* CurrentPlayer() {
    if (GameManager::IsInstanceNull()) return nullptr;
    return Typed<PlayerBehavior>(GameManager::Instance()->Player);
}

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Add<Level>().Field("Player", &Level::Player).Field("Enemies", &Level::Enemies);
}
