#pragma once
// GameManagerBase: the game state and the level life cycle. It changes the
// state, asks for interstitials and announces every step through class-level
// events; other parts of the game decide when to call it. Only a completion
// checks the current state (a level is won only while it is played); for the
// other operations callers test it where it matters.
//
// Always call the operations through the virtual entry, so that the game's
// additions in GameManager run.

#include <string>

#include "framework/config/e_game_state.h"
#include "framework/singletons/singleton.h"
#include "platform/core/event.h"

namespace QuillfenSDK {

class GameManager;

class GameManagerBase : public Singleton<GameManager> {
  public:
    using GameEvent = engine::Event<>;
    using LevelEvent = engine::Event<>;

    static inline GameEvent OnGameStateChange;
    static inline LevelEvent OnLevelReset;
    static inline LevelEvent OnLevelLoaded;
    static inline LevelEvent OnLevelLoadComplete;
    static inline LevelEvent OnLevelStarted;
    static inline LevelEvent OnLevelPause;
    static inline LevelEvent OnLevelUnPause;
    static inline LevelEvent OnLevelContinue;
    static inline LevelEvent OnLevelCompleted;
    static inline LevelEvent OnLevelFailed;
    static inline LevelEvent OnLevelRestart;
    static inline LevelEvent OnLevelFailedNoContinue;

    eGameState GameState() const { return m_GameState; }
    // Raises OnGameStateChange only when the state changes.
    void SetGameState(eGameState state);

    // The game's debug switch and the build's developer switch, read on every use.
    bool m_DebugEnabled() const;

    void OnAwakeEvent() override;
    void OnStart() override;
    void OnDisable() override;

    void OnEnable() override {}
    virtual void ResetGame();
    virtual void LevelLoaded();
    virtual void LevelLoadComplete();
    virtual void LevelStarted();
    virtual void LevelContinue();
    virtual void PauseGame();
    virtual void UnPauseGame();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelFailedNoContinue();
    virtual void GameOver(bool i_ForceNoContinue);

    void StartGame();
    void LevelRestarted();

  protected:
    GameManagerBase() = default;
    GameManagerBase(const GameManagerBase&) = default;

    // An information line, only in debug mode.
    void DebugLog(const std::string& text) const;
    // Asks the ads manager for an interstitial; whatever it throws is logged
    // and the level flow goes on.
    void RequestInterstitial(const std::string& i_PlacementName);
    // Whether a completion may happen now (only while playing); says why not
    // in debug mode.
    bool CanComplete() const;

    eGameState m_GameState = eGameState::Idle;
    eGameState m_PrePauseState = eGameState::Idle;
};

}  // namespace QuillfenSDK
