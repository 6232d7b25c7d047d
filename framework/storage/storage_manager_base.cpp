/*
 * Reads and writes the player's progress, money and options in one settings store shared by all
 * storage managers. Each access goes through Store(), which picks the installed store or else an
 * in-memory one, and each getter supplies the default for a key not yet written. Levels are
 * clamped when read, and writing the current level may also move the highest. Writing the money
 * also raises an event.
 */
#include "framework/storage/storage_manager_base.h"

#include <algorithm>

#include "framework/storage/storage_manager.h"
#include "platform/log/log.h"
#include "platform/storage/settings_store.h"

namespace {

engine::SettingsStore* g_Store = nullptr;

engine::SettingsStore& FallbackStore() {
    // Made on first use and kept until the program ends; values set before a store is installed
    // stay here and are not carried over.
    static engine::SettingsStore store(engine::SettingsStore::kInMemory);
    return store;
}

}  // namespace

void StorageManagerBase::UseStore(engine::SettingsStore* store) {
    // The pointer is not owned: the store must outlive its use here, and null goes back to the
    // in-memory one.
    g_Store = store;
}

engine::SettingsStore& StorageManagerBase::Store() {
    return g_Store ? *g_Store : FallbackStore();
}

int StorageManagerBase::GetInt(const char* key, int defaultValue) const {
    return Store().GetInt(key, defaultValue);
}
void StorageManagerBase::SetInt(const char* key, int value) {
    Store().SetInt(key, value);
}
// Booleans are 1 or 0; anything but 1 reads as false.
bool StorageManagerBase::GetBool(const char* key, bool defaultValue) const {
    // The default goes through the same 1 or 0, so a missing key yields it unchanged, while a
    // stored 2 reads as false.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void StorageManagerBase::SetBool(const char* key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

int StorageManagerBase::CurrentLevel() const {
    return std::clamp(GetInt(kCurrentLevel, StartLevelIndex), kMinLevel, kMaxLevel);
}
void StorageManagerBase::SetCurrentLevel(int v) {
    if (v < kMinLevel || v > kMaxLevel) {
        const int kept = std::clamp(v, kMinLevel, kMaxLevel);
        engine::Log::Error("Level {} is outside the levels there can be ({}..{}); level {} is used",
                           v, kMinLevel, kMaxLevel, kept);
        v = kept;
    }
    // One commit for both: killed between two, the current level would sit
    // above the highest, and the next start would resume at the highest,
    // losing the level just won.
    engine::SettingsStore::Batch batch(Store());
    SetInt(kCurrentLevel, v);
    // Only a hand-edited settings file holds a highest level outside; the
    // game sets the current level at every start, so it is mended then.
    const int high = GetInt(kHighScoreLevel, StartLevelIndex);
    // With 7 stored, setting level 3 leaves it alone and setting level 8 makes it 8; a stored
    // 5000000 comes down to 1000000.
    int kept = std::clamp(high, kMinLevel, kMaxLevel);
    if (kept != high)
        engine::Log::Error(
            "Stored {} {} is outside the levels there can be ({}..{}); it is stored as {}",
            kHighScoreLevel, high, kMinLevel, kMaxLevel, kept);
    if (kept < v) kept = v;
    if (kept != high) SetInt(kHighScoreLevel, kept);
}
int StorageManagerBase::HighScoreLevel() const {
    return std::clamp(GetInt(kHighScoreLevel, StartLevelIndex), kMinLevel, kMaxLevel);
}
void StorageManagerBase::SetHighScoreLevel(int v) {
    SetInt(kHighScoreLevel, v);
}

std::string StorageManagerBase::AttemptKey(int level) {
    return kCurrentLevelAttempt + std::to_string(level);
}
int StorageManagerBase::CurrentLevelAttempt() const {
    // The key follows the stored current level, "CurrentLevelAttempt5" at level 5, so the level
    // has to be set before its attempt count.
    return Store().GetInt(AttemptKey(CurrentLevel()), 1);
}
void StorageManagerBase::SetCurrentLevelAttempt(int v) {
    Store().SetInt(AttemptKey(CurrentLevel()), v);
}

int StorageManagerBase::PlayerMoney() const {
    return GetInt(kPlayerMoney, 0);
}
void StorageManagerBase::SetPlayerMoney(int v) {
    SetInt(kPlayerMoney, v);
    // Raised after the write, so a listener that reads PlayerMoney() gets the new amount.
    MoneyAmountChanged(v);
}
void StorageManagerBase::MoneyAmountChanged(int i_Amount) {
    OnMoneyAmountChanged.Raise(i_Amount);
}

bool StorageManagerBase::IsVibrationOn() const {
    return GetBool(kIsVibrationOn, true);
}
void StorageManagerBase::SetIsVibrationOn(bool v) {
    SetBool(kIsVibrationOn, v);
}
bool StorageManagerBase::IsSFXOn() const {
    return GetBool(kIsSFXOn, true);
}
void StorageManagerBase::SetIsSFXOn(bool v) {
    SetBool(kIsSFXOn, v);
}
bool StorageManagerBase::IsMusicOn() const {
    return GetBool(kIsMusicOn, true);
}
void StorageManagerBase::SetIsMusicOn(bool v) {
    SetBool(kIsMusicOn, v);
}
bool StorageManagerBase::HasRatedGame() const {
    return GetBool(kHasRatedGame, false);
}
void StorageManagerBase::SetHasRatedGame(bool v) {
    SetBool(kHasRatedGame, v);
}

float StorageManagerBase::SFXVolume() const {
    return Store().GetFloat(kSFXVolume, 1.0f);
}
void StorageManagerBase::SetSFXVolume(float v) {
    Store().SetFloat(kSFXVolume, v);
}
float StorageManagerBase::MusicVolume() const {
    return Store().GetFloat(kMusicVolume, 1.0f);
}
void StorageManagerBase::SetMusicVolume(float v) {
    Store().SetFloat(kMusicVolume, v);
}

void StorageManagerBase::DeleteAll() {
    // With the keys gone, both levels read as StartLevelIndex again, attempts as 1 and both
    // volumes as 1.0.
    Store().DeleteAll();
}
