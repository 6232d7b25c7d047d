#include "framework/game_manager/game_manager_base.h"

#include <exception>
#include <typeinfo>

#include "framework/ads/ads_manager.h"
#include "framework/config/levels_variables_editor.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_source.h"
#include "framework/game_manager/level_text.h"
#include "framework/storage/storage_manager.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace QuillfenSDK {

void GameManagerBase::SetGameState(eGameState state) {
    bool changed = state != m_GameState;
    m_GameState = state;
    if (changed) OnGameStateChange.Raise();
}

bool GameManagerBase::m_DebugEnabled() const {
    return LevelSource::Current().IsDebugMode();
}

void GameManagerBase::DebugLog(const std::string& text) const {
    if (m_DebugEnabled()) engine::Log::Write(engine::LogLevel::Info, text);
}

void GameManagerBase::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    // The level list picks its template by the stored level.
    LevelsVariablesEditorBase::SetStoredLevelReader(
        [] { return StorageManager::Instance()->CurrentLevel(); });
    // Each run resumes at the furthest level reached.
    StorageManager* storage = StorageManager::Instance();
    storage->SetCurrentLevel(storage->HighScoreLevel());
    engine::Time::SetTargetFrameRate(60);
}

void GameManagerBase::OnStart() {
    Singleton::OnStart();
    ResetGame();
}

void GameManagerBase::OnDisable() {
    Singleton::OnDisable();
}

void GameManagerBase::ResetGame() {
    DebugLog("ResetGame");
    SetGameState(eGameState::Idle);
    OnLevelReset.Raise();
    LevelLoaded();
}

void GameManagerBase::LevelLoaded() {
    DebugLog("LevelLoaded");
    OnLevelLoaded.Raise();
}

void GameManagerBase::LevelLoadComplete() {
    DebugLog("OnLevelLoadComplete");
    OnLevelLoadComplete.Raise();
}

void GameManagerBase::StartGame() {
    DebugLog("StartGame");
    LevelStarted();
}

void GameManagerBase::LevelStarted() {
    DebugLog("LevelStarted");
    SetGameState(eGameState::Playing);
    OnLevelStarted.Raise();
}

void GameManagerBase::PauseGame() {
    DebugLog("PauseGame");
    m_PrePauseState = m_GameState;
    SetGameState(eGameState::Paused);
    OnLevelPause.Raise();
}

void GameManagerBase::UnPauseGame() {
    DebugLog("UnPauseGame");
    SetGameState(m_PrePauseState);
    OnLevelUnPause.Raise();
}

void GameManagerBase::LevelContinue() {
    DebugLog("LevelContinue");
    SetGameState(eGameState::Playing);
    OnLevelContinue.Raise();
}

void GameManagerBase::RequestInterstitial(const std::string& i_PlacementName) {
    // The ads layer may throw; nothing it does may stop the level flow. There
    // is no portable stack trace in C++: the call site stands in for it, and
    // the exception's type for its source.
    const std::string trace =
        "at QuillfenSDK::AdsManager::ShowInterestials(\"" + i_PlacementName + "\")";
    try {
        AdsManager::Instance()->ShowInterestials(i_PlacementName);
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogLevel::Error,
                           trace + "\n" + e.what() + "\n" + engine::Demangle(typeid(e).name()));
    } catch (...) {
        engine::Log::Write(engine::LogLevel::Error, trace + "\nunknown exception\nunknown");
    }
}

bool GameManagerBase::CanComplete() const {
    // A level is won once: after the last kill the hero still flies and may
    // reach a finish volume, and a second win would advance the stored level
    // again and pay the reward twice.
    if (m_GameState == eGameState::Playing) return true;
    DebugLog(std::string("LevelCompleted ignored in state ") + ToString(m_GameState));
    return false;
}

void GameManagerBase::LevelCompleted() {
    if (!CanComplete()) return;
    DebugLog("LevelCompleted");
    if (LevelSource::Current().ShowInterstitialsOnLevelCompleted())
        RequestInterstitial("levelcomplete " +
                            PaddedLevelText(StorageManager::Instance()->CurrentLevel()));
    SetGameState(eGameState::Completed);
    OnLevelCompleted.Raise();
}

void GameManagerBase::GameOver(bool i_ForceNoContinue) {
    DebugLog(std::string("GameOver_i_ForceNoContinue_") + (i_ForceNoContinue ? "True" : "False"));
    if (i_ForceNoContinue)
        LevelFailedNoContinue();
    else
        LevelFailed();
}

void GameManagerBase::LevelFailed() {
    DebugLog("LevelFailed");
    if (LevelSource::Current().ShowInterstitialsOnLevelFailed())
        RequestInterstitial("levelfailed " +
                            PaddedLevelText(StorageManager::Instance()->CurrentLevel()));
    SetGameState(eGameState::GamePreOver);
    OnLevelFailed.Raise();
}

void GameManagerBase::LevelFailedNoContinue() {
    DebugLog("LevelFailedNoContinue");
    SetGameState(eGameState::GameOver);
    OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::LevelRestarted() {
    OnLevelRestart.Raise();
    ResetGame();
}

}  // namespace QuillfenSDK
