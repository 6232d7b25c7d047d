#pragma once
// Level: the component at the root of every level template, the roster of
// the level's hero and enemies. It completes the level when the last enemy
// on the roster dies while playing.

#include <vector>

#include "framework/game_manager/level_base.h"
#include "platform/core/ref.h"

namespace engine {
class ComponentRegistry;
}
class Enemy;
class PlayerBehavior;

class Level : public QuillfenSDK::LevelBase {
  public:
    // Authored.
    engine::Ref<PlayerBehavior> Player;
    // Every enemy of the level in authored order; entries may be empty.
    std::vector<engine::Ref<Enemy>> Enemies;

    // The roster's length, empty entries included.
    int EnemyCount() const { return int(Enemies.size()); }
    int CountAlive() const { return AliveEnemiesCount(); }

    engine::Ref<engine::Component> PlayerComponent() const override;

    void GameManager_OnEnemyKilled();
    void OnEnable() override;
    void OnDisable() override;

  private:
    int AliveEnemiesCount() const;
};

// The level now in the scene and its hero, or null.
Level* CurrentGameLevel();
PlayerBehavior* CurrentPlayer();

void RegisterLevelComponents(engine::ComponentRegistry& registry);
