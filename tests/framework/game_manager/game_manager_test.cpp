// The level life cycle as its subscribers see it: the exact order of events
// for each operation, what handlers can read while they run, the stored
// level, the interstitial hook and the debug lines.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ads/ads_manager.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"
#include "platform/time/time.h"

using namespace QuillfenSDK;
using engine::GameObject;
using engine::LogLevel;
using Calls = std::vector<std::string>;

namespace gm_test {

// One global log for the handlers, the level and the source, so a single comparison checks their
// relative order. It outlives a test, so SetUp clears it, and tests clear it again to look at one
// operation alone.
Calls g_Calls;

// Stands in for a real level. Nothing here assigns player, so PlayerComponent returns an empty
// reference.
class TestLevel : public LevelBase {
  public:
    engine::Ref<engine::Component> player;
    engine::Ref<engine::Component> PlayerComponent() const override { return player; }
    // Recording the name shows which template was copied as well as when the copy was enabled: the
    // entry "level.enable Level1" means that templates[1] of the fixture's three was loaded.
    void OnEnable() override { g_Calls.push_back("level.enable " + Name()); }
};

// An ad manager whose interstitial call fails every time. The placement is stored before the
// throw, so a test can check both the requested name and that the level flow survives the
// exception.
class ThrowingAds : public AdsManager {
  public:
    std::vector<std::string> placements;
    void ShowInterestials(const std::string& i_PlacementName) override {
        placements.push_back(i_PlacementName);
        throw std::runtime_error("no ad network");
    }
};

// Level templates kept in a storage scene; the stored level picks one.
class FakeSource : public LevelSource {
  public:
    // The switches are plain fields, so a test can change them between operations. Interstitials
    // start off, which keeps the ad hook out of tests that do not ask for it.
    bool debug = true;
    bool interstitials = false;
    std::vector<const GameObject*> levels;
    const GameObject* tutorial = nullptr;
    bool IsDebugMode() const override { return debug; }
    bool ShowInterstitialsOnLevelCompleted() const override { return interstitials; }
    bool ShowInterstitialsOnLevelFailed() const override { return interstitials; }
    // The level is read from storage at the time of the call, so a win followed by a reset loads
    // the next template without touching this object.
    const GameObject* CurrentLevelTemplate() const override {
        int l = StorageManager::Instance()->CurrentLevel();
        if (l < 0) return tutorial;
        // The empty check comes first because a modulo by zero is undefined. Negative levels have
        // already left through the tutorial branch, so the cast cannot turn one into a huge index.
        // With three templates, level 4 gives 4 % 3 = 1, which is Level1.
        return levels.empty() ? nullptr : levels[size_t(l) % levels.size()];
    }
    void UpdateColorScheme() const override { g_Calls.push_back("colors"); }
};

}  // namespace gm_test

using namespace gm_test;

namespace {

// Connects the static parts of the framework (events, store, level source) to objects owned by the
// test. SetUp makes the connections and TearDown undoes them while the members still exist, so no
// static pointer is left aimed at a dead fixture.
class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_Calls.clear();
        StorageManagerBase::UseStore(&store);
        // Three templates are enough for the stored level to wrap around: levels 0, 1 and 2 pick
        // their own template, and level 3 would pick Level0 again.
        for (int i = 0; i < 3; ++i) {
            GameObject* go = templates.CreateObject("Level" + std::to_string(i));
            go->AddComponent<TestLevel>();
            source.levels.push_back(go);
        }
        GameObject* tut = templates.CreateObject("Tutorial");
        tut->AddComponent<TestLevel>();
        source.tutorial = tut;
        LevelSource::Install(&source);
        Subscribe();
    }
    // The events are static members and outlive the fixture. Handlers left on them would record
    // everything twice in the next test, so each token is removed from the event it came from.
    void TearDown() override {
        for (auto& [event, token] : tokens)
            event->Remove(token);
        LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
    }

    void Subscribe() {
        // Keeps the address of the event beside its token, because TearDown needs both to remove
        // the handler. The name is captured by value, since the handler runs long after this call
        // has returned.
        auto rec = [this](GameManagerBase::LevelEvent& e, std::string name) {
            tokens.emplace_back(&e, e.Add([name] { g_Calls.push_back(name); }));
        };
        // Reads the state from inside the handler instead of recording a fixed word. An entry such
        // as "state Playing" therefore proves that the new state is already visible when the
        // change is announced.
        tokens.emplace_back(&GameManagerBase::OnGameStateChange,
                            GameManagerBase::OnGameStateChange.Add([] {
                                g_Calls.push_back(std::string("state ") +
                                                  ToString(GameManager::Instance()->GameState()));
                            }));
        rec(GameManagerBase::OnLevelReset, "reset");
        rec(GameManagerBase::OnLevelLoaded, "loaded");
        rec(GameManagerBase::OnLevelLoadComplete, "loadcomplete");
        rec(GameManagerBase::OnLevelStarted, "started");
        rec(GameManagerBase::OnLevelPause, "pause");
        rec(GameManagerBase::OnLevelUnPause, "unpause");
        rec(GameManagerBase::OnLevelContinue, "continue");
        rec(GameManagerBase::OnLevelFailed, "failed");
        rec(GameManagerBase::OnLevelRestart, "restart");
        rec(GameManagerBase::OnLevelFailedNoContinue, "failednocontinue");
        // Records the stored level as a completion handler sees it. A win at level 4 gives
        // "completed at 4" although storage holds 5 afterwards, so the entry would change if the
        // level were advanced before the event.
        tokens.emplace_back(
            &GameManagerBase::OnLevelCompleted, GameManagerBase::OnLevelCompleted.Add([] {
                g_Calls.push_back("completed at " +
                                  std::to_string(StorageManager::Instance()->CurrentLevel()));
            }));
    }

    // The scene's game manager, created as a scene load creates it, then one
    // frame so that its start handler has loaded the first level.
    GameManager* StartUp() {
        // The object is built in the managers scene and then copied into the engine's scene; the
        // copy is the one that runs. Values a test wants to be used at start must be in the store
        // before this call, because the frame below already loads a level.
        GameObject* src = managers.CreateObject("GameManager");
        src->AddComponent<GameManager>();
        engine.GetScene().InstantiateAll({src});
        engine.Frame();
        return GameManager::Instance();
    }
    StorageManager* Storage() { return StorageManager::Instance(); }

    // Declared first and therefore destroyed last, after the engine and its scene objects. Being
    // in memory, it starts empty for each test.
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    engine::Engine engine;
    // A scene made with false does not run its objects' handlers: the start-up test sees one
    // "level.enable" entry, from the copy, although four templates carry a TestLevel.
    engine::Scene templates{false};
    engine::Scene managers{false};
    FakeSource source;
    std::vector<std::pair<GameManagerBase::LevelEvent*, engine::Event<>::Token>> tokens;
};

TEST_F(GameManagerTest, StartUpResumesAtTheHighestLevelAndLoadsItWithoutAStateChange) {
    // The two stored values differ on purpose. Start-up must take the higher one, 4, and overwrite
    // the current level of 1.
    store.SetInt("HighScoreLevel", 4);
    store.SetInt("CurrentLevel", 1);
    // Set to something other than 60 beforehand, so the check below proves that start-up sets the
    // frame rate itself.
    engine::Time::SetTargetFrameRate(-1);
    GameManager* gm = StartUp();

    EXPECT_EQ(Storage()->CurrentLevel(), 4);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // The state is Idle from the beginning, so loading the first level changes nothing and the
    // list below has no "state Idle" entry. A reset from another state does have one, as the next
    // test shows.
    EXPECT_EQ(gm->GameState(), eGameState::Idle);
    // The level's components are enabled before the load is announced complete.
    EXPECT_EQ(g_Calls, (Calls{"reset", "loaded", "level.enable Level1", "loadcomplete", "colors"}));
    ASSERT_TRUE(gm->CurrentLevel);
    EXPECT_EQ(gm->CurrentLevel->Name(), "Level1");  // 4 modulo 3
}

// The steps form one continuous session: each starts in the state the previous one left, so moving
// or removing a row changes what later rows should expect.
TEST_F(GameManagerTest, EachOperationRaisesItsEventsInOrder) {
    struct Step {
        const char* what;
        void (*run)(GameManager&);
        Calls expected;
        eGameState after;
    };
    // The stored level explains the names. Nothing is stored at first, so level 0 is played; the
    // failures keep it, and the restart loads Level0 again. The win moves it to 1, so the reset
    // after the win enables Level1. The second pause lists no state entry because the state was
    // already Paused.
    const Step steps[] = {
        {"start",
         [](GameManager& g) { g.StartGame(); },
         {"state Playing", "started"},
         eGameState::Playing},
        {"fail",
         [](GameManager& g) { g.GameOver(false); },
         {"state GamePreOver", "failed"},
         eGameState::GamePreOver},
        {"continue",
         [](GameManager& g) { g.LevelContinue(); },
         {"state Playing", "continue"},
         eGameState::Playing},
        {"fail for good",
         [](GameManager& g) { g.GameOver(true); },
         {"state GameOver", "failednocontinue"},
         eGameState::GameOver},
        {"restart",
         [](GameManager& g) { g.LevelRestarted(); },
         {"restart", "state Idle", "reset", "loaded", "level.enable Level0", "loadcomplete",
          "colors"},
         eGameState::Idle},
        {"start again",
         [](GameManager& g) { g.StartGame(); },
         {"state Playing", "started"},
         eGameState::Playing},
        {"win",
         [](GameManager& g) { g.LevelCompleted(); },
         {"state Completed", "completed at 0"},
         eGameState::Completed},
        {"reset after the win",
         [](GameManager& g) { g.ResetGame(); },
         {"state Idle", "reset", "loaded", "level.enable Level1", "loadcomplete", "colors"},
         eGameState::Idle},
        {"pause",
         [](GameManager& g) { g.PauseGame(); },
         {"state Paused", "pause"},
         eGameState::Paused},
        {"pause again", [](GameManager& g) { g.PauseGame(); }, {"pause"}, eGameState::Paused},
        {"unpause", [](GameManager& g) { g.UnPauseGame(); }, {"unpause"}, eGameState::Paused},
    };
    GameManager* gm = StartUp();
    for (const Step& s : steps) {
        // Drops the entries of the previous step, and of start-up for the first one, so the
        // comparison covers this operation alone.
        g_Calls.clear();
        s.run(*gm);
        EXPECT_EQ(g_Calls, s.expected) << s.what;
        EXPECT_EQ(gm->GameState(), s.after) << s.what;
    }
}

TEST_F(GameManagerTest, AWinAdvancesTheStoredLevelAfterItsHandlersRan) {
    store.SetInt("HighScoreLevel", 4);
    GameManager* gm = StartUp();
    gm->StartGame();
    g_Calls.clear();
    gm->LevelCompleted();
    EXPECT_EQ(g_Calls, (Calls{"state Completed", "completed at 4"}));
    // The win raises both values from 4 to 5. Since start-up resumes at the highest level, leaving
    // that one behind would bring the player back to level 4 on the next run.
    EXPECT_EQ(Storage()->CurrentLevel(), 5);
    EXPECT_EQ(Storage()->HighScoreLevel(), 5);
    gm->GameOver(false);
    EXPECT_EQ(Storage()->CurrentLevel(), 5) << "a failure keeps the level";
}

TEST_F(GameManagerTest, ALevelIsWonOnlyWhilePlaying) {
    // After the last kill the hero still flies and may reach a finish volume:
    // a second win must not advance the stored level again nor announce it.
    struct Row {
        // The callback brings the manager from a fresh reset into the state under test, and state
        // names where it should end up.
        const char* what;
        void (*reach)(GameManager&);
        eGameState state;
    } rows[] = {
        {"won already",
         [](GameManager& g) {
             g.StartGame();
             g.LevelCompleted();
         },
         eGameState::Completed},
        {"before the start", [](GameManager&) {}, eGameState::Idle},
        {"failed", [](GameManager& g) { g.StartGame(), g.GameOver(false); },
         eGameState::GamePreOver},
        {"failed for good", [](GameManager& g) { g.StartGame(), g.GameOver(true); },
         eGameState::GameOver},
        {"paused", [](GameManager& g) { g.StartGame(), g.PauseGame(); }, eGameState::Paused},
    };
    GameManager* gm = StartUp();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows share one manager, so each begins with a reset to Idle whatever state the last one
        // ended in.
        gm->ResetGame();
        row.reach(*gm);
        // Stops here if the row did not reach its state; the checks below would otherwise test a
        // different case than the row names.
        ASSERT_EQ(gm->GameState(), row.state);
        // Read after reach has run, because the "won already" row contains a real win that moves
        // the level from 0 to 1. What must hold still is the value from this point on.
        const int level = Storage()->CurrentLevel();
        g_Calls.clear();
        gm->LevelCompleted();
        EXPECT_EQ(g_Calls, Calls{});
        EXPECT_EQ(gm->GameState(), row.state);
        EXPECT_EQ(Storage()->CurrentLevel(), level);
    }
}

TEST_F(GameManagerTest, AStoredLevelPastTheRangeIsBroughtBackAtStartAndAWinThereKeepsIt) {
    // Only a hand-edited settings file holds this; one more would wrap to a
    // negative level (the tutorial) and lose the progress.
    const int top = std::numeric_limits<int>::max();
    const int last = StorageManagerBase::kMaxLevel;
    // The largest int: adding one to it overflows. The limit in the code is far lower, 1000000, so
    // a win at the limit cannot come near that edge.
    store.SetInt("HighScoreLevel", top);
    // Opened before start-up, because the range message is written while the manager starts.
    engine::LogCapture start;
    GameManager* gm = StartUp();
    EXPECT_EQ(start.Texts(LogLevel::Error),
              Calls{"Stored HighScoreLevel 2147483647 is outside the levels there can be "
                    "(-1000000..1000000); it is stored as 1000000"});
    // The corrected value is written back to the store, not just used for this session, so the
    // message does not return on the next start.
    EXPECT_EQ(store.GetInt("HighScoreLevel"), last);
    EXPECT_EQ(Storage()->CurrentLevel(), last);
    gm->StartGame();
    // A second capture that begins after start-up, so the range message does not count among the
    // errors of the win.
    engine::LogCapture log;
    gm->LevelCompleted();
    EXPECT_EQ(Storage()->CurrentLevel(), last);
    EXPECT_EQ(Storage()->HighScoreLevel(), last);
    // The win still counts as a win. At the limit the level stays and an error is logged, but the
    // state moves to Completed as usual.
    EXPECT_EQ(gm->GameState(), eGameState::Completed);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              Calls{"Stored level 1000000 is the largest there can be; it stays"});
}

TEST_F(GameManagerTest, TheOldLevelStaysThroughResetAndLoadedAndGoesAtTheEndOfTheFrame) {
    GameManager* gm = StartUp();
    // A reference that turns empty once its object is destroyed, which lets the test watch the old
    // level go. A plain pointer could not show that.
    engine::Ref<GameObject> old(&gm->CurrentLevel->GetGameObject());
    std::vector<bool> oldWasCurrent;
    // These handlers hold references to local variables, so both have to be removed before the
    // test ends; the static events would otherwise call into a finished stack frame.
    auto t1 = GameManagerBase::OnLevelLoaded.Add(
        [&] { oldWasCurrent.push_back(gm->LevelObject() == old.Get()); });
    auto t2 = GameManagerBase::OnLevelLoadComplete.Add(
        [&] { oldWasCurrent.push_back(gm->LevelObject() == old.Get()); });
    gm->ResetGame();
    GameManagerBase::OnLevelLoaded.Remove(t1);
    GameManagerBase::OnLevelLoadComplete.Remove(t2);

    // During OnLevelLoaded the manager still answers with the old object, and by
    // OnLevelLoadComplete with the new one. A handler that needs the new level has to wait for the
    // second event.
    EXPECT_EQ(oldWasCurrent, (std::vector<bool>{true, false}));
    EXPECT_TRUE(old) << "still there until the frame ends";
    engine.Frame();
    EXPECT_FALSE(old);
    EXPECT_TRUE(gm->CurrentLevel);
}

TEST_F(GameManagerTest, NegativeStoredLevelPlaysTheTutorial) {
    // The highest level is set to -1 as well, because start-up resumes from it.
    // CurrentLevelTemplate then takes its negative branch and returns the tutorial.
    store.SetInt("HighScoreLevel", -1);
    store.SetInt("CurrentLevel", -1);
    GameManager* gm = StartUp();
    ASSERT_TRUE(gm->CurrentLevel);
    EXPECT_EQ(gm->CurrentLevel->Name(), "Tutorial");
}

TEST_F(GameManagerTest, ALevelWithoutItsComponentIsReportedAndRemovedAtTheNextLoad) {
    GameObject* bare = templates.CreateObject("Bare");
    // Replaces the three usual templates, so level 0 picks this one (0 % 1 = 0), which carries no
    // TestLevel.
    source.levels = {bare};
    engine::LogCapture log;
    GameManager* gm = StartUp();
    EXPECT_TRUE(log.Contains("Level template 'Bare' has no level component"));
    EXPECT_FALSE(gm->CurrentLevel);
    // The object was created even though no level component was found on it, so LevelObject refers
    // to it while CurrentLevel is empty. Removal at the next load must go by the object, or it
    // would stay in the scene.
    engine::Ref<GameObject> made(gm->LevelObject());
    ASSERT_TRUE(made);
    gm->ResetGame();
    engine.Frame();
    EXPECT_FALSE(made);
}

TEST_F(GameManagerTest, DebugLinesFollowTheSwitchButAFailedInterstitialIsAlwaysReported) {
    for (bool debug : {true, false}) {
        g_Calls.clear();
        // Each pass gets its own engine and store, so the second pass starts again at level 4
        // instead of going on from the progress of the first.
        engine::Engine local;
        engine::SettingsStore localStore(engine::SettingsStore::kInMemory);
        StorageManagerBase::UseStore(&localStore);
        localStore.SetInt("HighScoreLevel", 4);
        source.debug = debug;
        source.interstitials = true;

        GameObject* adsSrc = managers.CreateObject("Ads");
        adsSrc->AddComponent<ThrowingAds>();
        GameObject* gmSrc = managers.CreateObject("GameManager");
        gmSrc->AddComponent<GameManager>();
        auto made = local.GetScene().InstantiateAll({adsSrc, gmSrc});
        // Opened before the frame, since the first load and its three debug lines happen there and
        // not while the objects are created.
        engine::LogCapture log;
        local.Frame();
        GameManager* gm = GameManager::Instance();
        gm->StartGame();
        gm->PauseGame();
        gm->UnPauseGame();
        // Unpausing leaves the state at Paused, and a win counts only while Playing. Without this
        // call the completion below would be ignored and its interstitial never requested.
        gm->LevelContinue();
        gm->LevelCompleted();
        gm->GameOver(false);
        gm->GameOver(true);
        gm->LevelRestarted();

        // Stays empty when debug is off, so that pass demands that no info line at all is written,
        // while the two errors are expected in both passes.
        Calls expectedInfo;
        if (debug)
            expectedInfo = {"ResetGame",
                            "LevelLoaded",
                            "OnLevelLoadComplete",
                            "StartGame",
                            "LevelStarted",
                            "PauseGame",
                            "UnPauseGame",
                            "LevelContinue",
                            "LevelCompleted",
                            "GameOver_i_ForceNoContinue_False",
                            "LevelFailed",
                            "GameOver_i_ForceNoContinue_True",
                            "LevelFailedNoContinue",
                            "ResetGame",
                            "LevelLoaded",
                            "OnLevelLoadComplete"};
        EXPECT_EQ(log.Texts(LogLevel::Info), expectedInfo) << "debug " << debug;

        // Looks at the copy in the running scene. The placements are recorded there, not on the
        // stored object it was made from.
        auto* ads = made[0]->GetComponent<ThrowingAds>();
        // The number is the stored level padded to three digits. The completion uses 4, the level
        // just won, and the failure comes after the advance and uses 5. The two GameOver calls
        // together request a single interstitial.
        EXPECT_EQ(ads->placements, (Calls{"levelcomplete 004", "levelfailed 005"}));
        Calls errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u) << "debug " << debug;
        // The message has three parts: the call with its argument, the text of the exception and
        // the exception's type.
        EXPECT_EQ(errors[0],
                  "at QuillfenSDK::AdsManager::ShowInterestials(\"levelcomplete 004\")\n"
                  "no ad network\nstd::runtime_error");
        // The flow went on past both failures.
        EXPECT_EQ(gm->GameState(), eGameState::Idle);
        // Must come before the pass ends, because localStore is destroyed there and the static
        // store pointer would be left pointing at it.
        StorageManagerBase::UseStore(&store);
    }
}

TEST_F(GameManagerTest, GameSpecificEvents) {
    GameManager* gm = StartUp();
    std::vector<bool> pausedSeen;
    // Both calls below raise this one event, and IsPaused is set before it is raised. The handler
    // therefore sees true for the trigger and false for the undo.
    auto t = GameManager::OnTutorialTrigger.Add([&] { pausedSeen.push_back(gm->IsPaused); });
    gm->TutorialTrigger();
    gm->UndoTutorialPause();
    GameManager::OnTutorialTrigger.Remove(t);
    EXPECT_EQ(pausedSeen, (std::vector<bool>{true, false}));

    // A level that ends while paused does not hand the pause to the next.
    gm->TutorialTrigger();
    gm->ResetGame();
    EXPECT_FALSE(gm->IsPaused);

    // Both start at zero, so the checks below can only pass if the handler ran and received the
    // position and range unchanged.
    engine::Vector3 where{};
    float range = 0;
    auto e = GameManager::OnExplosion.Add([&](engine::Vector3 p, float r) {
        where = p;
        range = r;
    });
    gm->TriggerExplosion({1, 2, 3}, 4.5f);
    GameManager::OnExplosion.Remove(e);
    EXPECT_EQ(where, engine::Vector3(1, 2, 3));
    EXPECT_EQ(range, 4.5f);
}

}  // namespace
