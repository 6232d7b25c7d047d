#pragma once
// StorageManagerBase: the only place that knows the stored keys. Every
// property reads or writes the settings store on each access; nothing is
// held in memory, so a value set is on disk before the setter returns.

#include <string>

#include "framework/singletons/singleton.h"
#include "platform/core/event.h"

namespace engine {
class SettingsStore;
}

class StorageManager;

class StorageManagerBase : public Singleton<StorageManager> {
  public:
    using CoinsAmountChangedEvent = engine::Event<int /*i_CoinsAmount*/>;
    // Raised on every write of the money, also when the balance is unchanged.
    static inline CoinsAmountChangedEvent OnMoneyAmountChanged;

    static constexpr const char* kCurrentLevel = "CurrentLevel";
    static constexpr const char* kHighScoreLevel = "HighScoreLevel";
    static constexpr const char* kCurrentLevelAttempt = "CurrentLevelAttempt";
    static constexpr const char* kPlayerMoney = "PlayerMoney";
    static constexpr const char* kIsVibrationOn = "IsVibrationOn";
    static constexpr const char* kIsSFXOn = "IsSFXOn";
    static constexpr const char* kIsMusicOn = "IsMusicOn";
    static constexpr const char* kHasRatedGame = "HasRatedGame";
    static constexpr const char* kSFXVolume = "SFXVolume";
    static constexpr const char* kMusicVolume = "MusicVolume";

    // Set in authored data: where a new player starts (negative: the tutorial).
    int StartLevelIndex = 0;

    // The store every storage manager reads and writes. The app installs the
    // one in the player's data folder; without one, an in-memory store keeps
    // values for this run only.
    static void UseStore(engine::SettingsStore* store);
    static engine::SettingsStore& Store();

    // The levels a player can be on: far more than any game ships, and far
    // enough from the ends of int that counting on from one (the next level,
    // the HUD's "Level N+1") never overflows. Stored values outside read as
    // the nearest end; a level set outside is stored as the nearest end,
    // with an error line saying so.
    static constexpr int kMinLevel = -1000000;
    static constexpr int kMaxLevel = 1000000;

    int CurrentLevel() const;
    // Also raises the highest level when v passes it, in the same commit. A
    // stored highest level outside the range is brought back into it then.
    void SetCurrentLevel(int v);
    int HighScoreLevel() const;
    void SetHighScoreLevel(int v);
    // One counter per level number, keyed by the stored current level.
    int CurrentLevelAttempt() const;
    void SetCurrentLevelAttempt(int v);
    int PlayerMoney() const;
    void SetPlayerMoney(int v);
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool v);
    bool IsSFXOn() const;
    void SetIsSFXOn(bool v);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool v);
    bool HasRatedGame() const;
    void SetHasRatedGame(bool v);
    float SFXVolume() const;
    void SetSFXVolume(float v);
    float MusicVolume() const;
    void SetMusicVolume(float v);

    void MoneyAmountChanged(int i_Amount);
    // Erases every stored key; every property reads its default afterwards.
    void DeleteAll();

    // "CurrentLevelAttempt" followed by the level in plain decimal.
    static std::string AttemptKey(int level);

  protected:
    int GetInt(const char* key, int defaultValue) const;
    void SetInt(const char* key, int value);
    bool GetBool(const char* key, bool defaultValue) const;
    void SetBool(const char* key, bool value);
};
