#include "framework/game_manager/game_manager.h"

#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace QuillfenSDK {

void GameManager::OnAwakeEvent() {
    GameManagerBase::OnAwakeEvent();
    StorageManager* storage = StorageManager::Instance();
    storage->SetCurrentLevel(storage->HighScoreLevel());
}

void GameManager::OnEnable() {
    GameManagerBase::OnEnable();
}
void GameManager::OnDisable() {
    GameManagerBase::OnDisable();
}
void GameManager::ResetGame() {
    GameManagerBase::ResetGame();
}

void GameManager::LevelLoaded() {
    GameManagerBase::LevelLoaded();
    engine::Scene& scene = GetScene();
    // The old level goes at the end of this frame; the new one is made now.
    if (engine::GameObject* old = m_LevelObject.Get()) scene.Destroy(old);
    m_LevelObject = nullptr;
    CurrentLevel = nullptr;
    Player = nullptr;
    // A tutorial pause belongs to the level that set it: a level ended while
    // it was on must not start the next one held in slow motion.
    IsPaused = false;

    const engine::GameObject* levelTemplate = LevelSource::Current().CurrentLevelTemplate();
    if (!levelTemplate) return;  // reported by the level list
    // Made at the template's own placement, without a parent; its components
    // are created and enabled inside this call.
    engine::GameObject* level = scene.Instantiate(*levelTemplate);
    m_LevelObject = level;
    LevelBase* component = level ? level->GetComponent<LevelBase>() : nullptr;
    if (!component) {
        engine::Log::Error(
            "Level template '{}' has no level component at its root; the level "
            "can't be played",
            levelTemplate->Name());
        return;
    }
    CurrentLevel = component;
    Player = component->PlayerComponent();

    if (PlayMusic) PlayMusic();
    LevelLoadComplete();
    LevelSource::Current().UpdateColorScheme();
}

void GameManager::LevelLoadComplete() {
    GameManagerBase::LevelLoadComplete();
}
void GameManager::LevelStarted() {
    GameManagerBase::LevelStarted();
}
void GameManager::LevelContinue() {
    GameManagerBase::LevelContinue();
}

void GameManager::LevelCompleted() {
    if (!CanComplete()) return;
    GameManagerBase::LevelCompleted();
    // After the handlers: they still read the number of the level just won.
    AdvanceStoredLevel();
}

void GameManager::AdvanceStoredLevel() {
    StorageManager* storage = StorageManager::Instance();
    const int level = storage->CurrentLevel();
    // The last level there can be is played again and again rather than
    // stored past the range.
    if (level >= StorageManagerBase::kMaxLevel) {
        engine::Log::Error("Stored level {} is the largest there can be; it stays", level);
        return;
    }
    storage->SetCurrentLevel(level + 1);
}

void GameManager::LevelFailed() {
    GameManagerBase::LevelFailed();
}
void GameManager::LevelFailedNoContinue() {
    GameManagerBase::LevelFailedNoContinue();
}

void GameManager::EnemyKilled() {
    OnEnemyKilled.Raise();
}

void GameManager::TriggerExplosion(engine::Vector3 i_Position, float i_Radius) {
    OnExplosion.Raise(i_Position, i_Radius);
}

void GameManager::TutorialTrigger() {
    IsPaused = true;
    OnTutorialTrigger.Raise();
}

void GameManager::UndoTutorialPause() {
    IsPaused = false;
    OnTutorialTrigger.Raise();
}

}  // namespace QuillfenSDK
