// The stored keys, their defaults and the rules between them, read back
// from the file by a second store so that nothing cached can pass.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "framework/storage/storage_manager.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"
#include "tests/support/test_support.h"

namespace {

class StorageManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_unique<engine::SettingsStore>(dir.Path());
        StorageManagerBase::UseStore(store.get());
        storage = StorageManager::Instance();
    }
    void TearDown() override { StorageManagerBase::UseStore(nullptr); }
    // What another process would read from the file now.
    int FileInt(const char* key, int def = -999) {
        engine::SettingsStore other(dir.Path());
        return other.GetInt(key, def);
    }

    testsupport::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
    engine::Engine engine;
    StorageManager* storage = nullptr;
};

// Winning stores the next level and raises the highest with it. A child
// process wins level after level and is killed at a random moment; whenever
// it dies, the file must hold a state the game was in (both values equal
// here), or the next start would resume below the level just won.
TEST_F(StorageManagerTest, AKillDuringAWinNeverLosesIt) {
    std::mt19937 random(12345);
    int reached = 0;
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            engine::SettingsStore own(dir.Path());  // no connection crosses a fork
            if (!own.IsPersistent()) _exit(2);
            StorageManagerBase::UseStore(&own);
            for (int level = storage->CurrentLevel() + 1;; ++level) {
                storage->SetCurrentLevel(level);
                if (ready[1] >= 0) {  // the first win is in: the kill may come now
                    (void)!write(ready[1], "w", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not start winning";
        close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 10000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        const int current = FileInt("CurrentLevel", 0), highest = FileInt("HighScoreLevel", 0);
        ASSERT_EQ(current, highest) << "killed in round " << round;
        ASSERT_GT(current, reached) << "every round wins at least once";
        reached = current;
    }
}

TEST_F(StorageManagerTest, FreshInstallReadsTheDefaults) {
    for (int start : {0, 3, -1}) {
        storage->StartLevelIndex = start;
        EXPECT_EQ(storage->CurrentLevel(), start);
        EXPECT_EQ(storage->HighScoreLevel(), start);
    }
    EXPECT_EQ(storage->PlayerMoney(), 0);
    EXPECT_TRUE(storage->IsSFXOn());
    EXPECT_TRUE(storage->IsMusicOn());
    EXPECT_TRUE(storage->IsVibrationOn());
    EXPECT_FALSE(storage->HasRatedGame());
    EXPECT_EQ(storage->SFXVolume(), 1.0f);
    EXPECT_EQ(storage->MusicVolume(), 1.0f);
    EXPECT_EQ(storage->CurrentLevelAttempt(), 1);
    EXPECT_EQ(storage->ExtendedVariablePersistent(), 0);
}

TEST_F(StorageManagerTest, CurrentLevelOnlyEverRaisesTheHighestLevel) {
    storage->SetCurrentLevel(5);
    storage->SetCurrentLevel(3);
    EXPECT_EQ(FileInt("CurrentLevel"), 3);
    EXPECT_EQ(FileInt("HighScoreLevel"), 5);
    storage->SetCurrentLevel(6);
    EXPECT_EQ(FileInt("HighScoreLevel"), 6);
}

// A level from the command line, a recording or a hand-edited file can be
// any int; past the range the next level or the HUD's "Level N+1" would
// overflow. Set or stored, it comes back as the nearest end of the range.
TEST_F(StorageManagerTest, LevelsOutsideTheRangeAreBroughtToItsNearestEndWithAMessage) {
    const int lo = StorageManagerBase::kMinLevel, hi = StorageManagerBase::kMaxLevel;
    struct Case {
        int set, stored;
        bool message;
    };
    for (Case c : {Case{std::numeric_limits<int>::max(), hi, true}, Case{hi + 1, hi, true},
                   Case{hi, hi, false}, Case{lo, lo, false}, Case{lo - 1, lo, true},
                   Case{std::numeric_limits<int>::min(), lo, true}}) {
        SCOPED_TRACE(c.set);
        storage->DeleteAll();
        engine::LogCapture log;
        storage->SetCurrentLevel(c.set);
        EXPECT_EQ(FileInt("CurrentLevel"), c.stored);
        EXPECT_EQ(storage->CurrentLevel(), c.stored);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), c.message ? 1u : 0u);
    }
    // Stored by hand: read as the nearest end, and the highest is mended at
    // the next set (the game sets the current level at every start).
    store->SetInt("CurrentLevel", std::numeric_limits<int>::max());
    store->SetInt("HighScoreLevel", std::numeric_limits<int>::max());
    EXPECT_EQ(storage->CurrentLevel(), hi);
    EXPECT_EQ(storage->HighScoreLevel(), hi);
    storage->SetCurrentLevel(storage->HighScoreLevel());
    EXPECT_EQ(FileInt("HighScoreLevel"), hi);
}

TEST_F(StorageManagerTest, BooleansAreOneOrZeroAndOnlyOneReadsTrue) {
    storage->SetIsSFXOn(false);
    EXPECT_EQ(FileInt("IsSFXOn"), 0);
    storage->SetIsSFXOn(true);
    EXPECT_EQ(FileInt("IsSFXOn"), 1);
    store->SetInt("IsSFXOn", 2);
    EXPECT_FALSE(storage->IsSFXOn());
    store->SetInt("HasRatedGame", -1);
    EXPECT_FALSE(storage->HasRatedGame());
}

TEST_F(StorageManagerTest, EachLevelNumberHasItsOwnAttemptCounter) {
    storage->SetCurrentLevel(4);
    storage->SetCurrentLevelAttempt(3);
    EXPECT_EQ(FileInt("CurrentLevelAttempt4"), 3);
    storage->SetCurrentLevel(5);
    EXPECT_EQ(storage->CurrentLevelAttempt(), 1);
    storage->SetCurrentLevel(-1);
    storage->SetCurrentLevelAttempt(7);
    EXPECT_EQ(FileInt("CurrentLevelAttempt-1"), 7);
    storage->SetCurrentLevel(12);
    EXPECT_EQ(StorageManagerBase::AttemptKey(12), "CurrentLevelAttempt12");
}

TEST_F(StorageManagerTest, EveryMoneyWriteIsAnnouncedEvenWithoutAChange) {
    std::vector<int> seen;
    auto token = StorageManagerBase::OnMoneyAmountChanged.Add([&](int v) { seen.push_back(v); });
    storage->SetPlayerMoney(120);
    storage->SetPlayerMoney(120);
    storage->SetPlayerMoney(storage->PlayerMoney() + 500);
    StorageManagerBase::OnMoneyAmountChanged.Remove(token);
    EXPECT_EQ(seen, (std::vector<int>{120, 120, 620}));
    EXPECT_EQ(FileInt("PlayerMoney"), 620);
}

TEST_F(StorageManagerTest, DeleteAllBringsBackEveryDefault) {
    storage->StartLevelIndex = 2;
    storage->SetCurrentLevel(9);
    storage->SetPlayerMoney(10);
    storage->SetIsMusicOn(false);
    storage->SetMusicVolume(0.25f);
    storage->DeleteAll();
    EXPECT_EQ(storage->CurrentLevel(), 2);
    EXPECT_EQ(storage->HighScoreLevel(), 2);
    EXPECT_EQ(storage->PlayerMoney(), 0);
    EXPECT_TRUE(storage->IsMusicOn());
    EXPECT_EQ(storage->MusicVolume(), 1.0f);
    EXPECT_EQ(FileInt("CurrentLevel"), -999);
}

}  // namespace
