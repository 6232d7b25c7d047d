#pragma once
// GameManager: the game's game manager. It owns the level object from its
// creation at a load to its destruction at the next one, and adds the
// game's own events (explosions, enemy kills, tutorial pauses).

#include <functional>

#include "framework/game_manager/game_manager_base.h"
#include "framework/game_manager/level_base.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

class GameManager : public GameManagerBase {
  public:
    using ExplosionEvent = engine::Event<engine::Vector3 /*i_Position*/, float /*i_Range*/>;
    static inline ExplosionEvent OnExplosion;
    static inline LevelEvent OnEnemyKilled;
    static inline LevelEvent OnTutorialTrigger;

    // The sound system connects its PlayMusic() here; each level load calls it.
    static inline std::function<void()> PlayMusic;

    // The level component of the level now in the scene, and its hero.
    engine::Ref<LevelBase> CurrentLevel;
    engine::Ref<engine::Component> Player;
    // Set in authored data; shown by the money counter while playing.
    int MoneyEarned = 0;
    // The tutorial pause.
    bool IsPaused = false;

    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void ResetGame() override;
    void LevelLoaded() override;
    void LevelLoadComplete() override;
    void LevelStarted() override;
    void LevelContinue() override;
    void LevelCompleted() override;
    void LevelFailed() override;
    void LevelFailedNoContinue() override;

    // The stored level plus one, unless it is the largest there can be.
    void AdvanceStoredLevel();

    void EnemyKilled();
    void TriggerExplosion(engine::Vector3 i_Position, float i_Radius);
    void TutorialTrigger();
    void UndoTutorialPause();

    // The level object made by the last load, even when it lacked its level
    // component, so that the next load still removes it.
    engine::GameObject* LevelObject() const { return m_LevelObject.Get(); }

  private:
    engine::Ref<engine::GameObject> m_LevelObject;
};

}  // namespace QuillfenSDK
