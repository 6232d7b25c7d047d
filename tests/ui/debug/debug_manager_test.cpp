// The debug panel of the shipped scene: the entry button in debug mode
// only, game time stopped while the panel is open, and what each of its
// buttons does to the stored values, the level and the menus.

#include <gtest/gtest.h>

#include "app/debug_switch.h"
#include "framework/config/game_config.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"
#include "ui/debug/debug_manager.h"
#include "ui/debug/screen_debug.h"
#include "ui/hud/hud_manager.h"
#include "ui/menus/menu_manager.h"

namespace {

using scenario::LevelPlay;

// Every test begins with Open, which turns the debug switch on through the session options, loads
// a level and fills the pointers that Click and PanelOpen rely on. From there a test presses
// buttons on the DebugManager singleton and reads the outcome from StorageManager, the engine's
// time scale or the scene objects. The panel stays open across clicks until it is closed, so later
// presses in a test act on the state earlier ones left. Tests that change the global configuration
// set it again before they end, because it is shared with whatever runs next.
class DebugPanel : public ::testing::Test {
  protected:
    // The game at stored level `level`, with the highest level reached
    // raised to `highest` afterwards (as the debug panel's steps leave it).
    void Open(int level, int highest = -1) {
        // The game ships with the debug switch off; developers run it with --debug.
        play = std::make_unique<LevelPlay>(
            testsupport::SourceDir() / "resources", data.Path(), level,
            [](arcblade::GameSessionOptions&) { ASSERT_TRUE(arcblade::EnableDebugSwitch()); });
        ASSERT_TRUE(play->Loaded());
        // Runs after loading, so the session itself starts from `level` alone. With Open(1, 6) the
        // game loads level 1 and only then is the highest raised to 6; the default -1 is below
        // every level used here and writes nothing.
        if (highest > level) StorageManager::Instance()->SetHighScoreLevel(highest);
        debug = DebugManager::Instance();
    }
    // Presses the button object directly, with no pointer or screen point involved, then runs one
    // frame so that callers read the state after an update.
    void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button->Press();
        play->Frame();
    }
    bool PanelOpen() { return debug->m_DebugPanel->ActiveSelf(); }
    int Highest() { return StorageManager::Instance()->HighScoreLevel(); }

    // Declared before `play` because members are destroyed in reverse order: the game shuts down
    // while its data folder still exists.
    testsupport::TempDir data;
    std::unique_ptr<LevelPlay> play;
    DebugManager* debug = nullptr;
};

TEST_F(DebugPanel, TheEntryButtonStopsGameTimeAndOnlyCloseStartsItAgain) {
    Open(0);
    EXPECT_TRUE(debug->m_ShowDebugButton->GetGameObject().ActiveSelf());  // debug mode is on
    EXPECT_FALSE(PanelOpen());
    // Taken before the first click, since each Click also runs a frame. The later exact comparison
    // therefore covers 33 frames: one for each of three clicks, plus the 30 run while the level
    // reloads.
    const double before = play->Session().Engine().GetTime().gameTime;
    Click(debug->m_ShowDebugButton);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // Money and a level change leave time stopped; the level reloads behind the panel.
    Click(debug->m_MoneyButton);
    Click(debug->m_NextLevelButton);
    play->Frames(30);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(play->Session().Engine().GetTime().gameTime, before);
    EXPECT_EQ(play->Game().GameState(), eGameState::Idle);
    EXPECT_TRUE(PanelOpen());
    Click(debug->m_CloseButton);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(DebugPanel, LevelStepsMoveTheCurrentLevelAndReloadWhileTheHighestOnlyRises) {
    struct Step {
        int level, highest;
        bool next;
        int expectLevel, expectHighest;
    };
    // In order: a step up raises both values from 3 to 4, a step down leaves the highest at 4,
    // level 0 has nothing below it, and a step up from 1 to 2 leaves a highest of 6 alone.
    for (const Step& s : {Step{3, 3, true, 4, 4}, Step{4, 4, false, 3, 4}, Step{0, 0, false, 0, 0},
                          Step{1, 6, true, 2, 6}}) {
        SCOPED_TRACE(testing::Message() << "level " << s.level << (s.next ? " next" : " previous"));
        Open(s.level, s.highest);
        play->Game().StartGame();
        play->Frame();
        Click(debug->m_ShowDebugButton);
        // A copy of the handle, not a reference to the member: the member is pointed at the new
        // level by the reload, while this copy keeps referring to the old one and can show that it
        // was destroyed.
        const auto before = play->Game().CurrentLevel;
        Click(s.next ? debug->m_NextLevelButton : debug->m_PreviousLevelButton);
        EXPECT_EQ(StorageManager::Instance()->CurrentLevel(), s.expectLevel);
        EXPECT_EQ(Highest(), s.expectHighest);
        EXPECT_EQ(play->Game().GameState(), eGameState::Idle);  // reloaded, even at level 0
        EXPECT_TRUE(before.IsNull());                           // the old level object is gone
        EXPECT_NE(play->Game().CurrentLevel.Get(), nullptr);
        // Ends this session before the next row's Open. Without it, the assignment there would
        // construct the new game while the old one was still alive.
        play.reset();
    }
}

TEST_F(DebugPanel, MoneyAddsFiveHundredAndResetWipesEverythingAndReloadsTheStartLevel) {
    Open(2);
    std::vector<int> told;
    // The listener writes to a local vector, so it has to be removed before the test returns; the
    // event is static and outlives it.
    auto token = StorageManagerBase::OnMoneyAmountChanged.Add([&](int v) { told.push_back(v); });
    Click(debug->m_ShowDebugButton);
    Click(debug->m_MoneyButton);
    Click(debug->m_MoneyButton);
    EXPECT_EQ(StorageManager::Instance()->PlayerMoney(), 1000);
    // Moves a second, unrelated value away from its default, so the reset has more than money to
    // restore.
    StorageManager::Instance()->SetIsMusicOn(false);
    Click(debug->m_ResetButton);
    StorageManagerBase::OnMoneyAmountChanged.Remove(token);
    EXPECT_EQ(told, (std::vector<int>{500, 1000, 0}));  // the counters see the wipe too
    EXPECT_EQ(StorageManager::Instance()->PlayerMoney(), 0);
    EXPECT_TRUE(StorageManager::Instance()->IsMusicOn());
    const int start = StorageManager::Instance()->StartLevelIndex;
    EXPECT_EQ(StorageManager::Instance()->CurrentLevel(), start);
    EXPECT_EQ(Highest(), start);
    EXPECT_EQ(play->Game().GameState(), eGameState::Idle);
    // The placeholders do nothing at all.
    Click(debug->m_TrophyButton);
    Click(debug->m_UnlockContentButton);
    Click(debug->m_SdkDebuggerButton);
    EXPECT_EQ(StorageManager::Instance()->PlayerMoney(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0);  // still stopped behind the open panel
}

TEST_F(DebugPanel, ToggleUIHidesAndShowsTheMenus) {
    Open(0);
    engine::GameObject& menus = QuillfenSDK::MenuManager::Instance()->GetGameObject();
    // Remembering the starting state lets the test hold whether the scene begins with its menus
    // visible or hidden.
    const bool shown = menus.ActiveSelf();
    Click(debug->m_ShowDebugButton);
    Click(debug->m_ToggleUIButton);
    EXPECT_EQ(menus.ActiveSelf(), !shown);
    Click(debug->m_ToggleUIButton);
    EXPECT_EQ(menus.ActiveSelf(), shown);
}

TEST_F(DebugPanel, OutsideDebugModeTheEntryIsHiddenAndTheButtonsStillBound) {
    Open(0);
    QuillfenSDK::GameConfig::Instance()->Debug.m_EnableDebug = false;
    // Switching the manager's object off and on runs its enabling code again, this time under the
    // changed setting.
    debug->GetGameObject().SetActive(false);
    debug->GetGameObject().SetActive(true);
    EXPECT_FALSE(debug->m_ShowDebugButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(PanelOpen());
    debug->Show();  // what the hidden button would do
    Click(debug->m_MoneyButton);
    EXPECT_EQ(StorageManager::Instance()->PlayerMoney(), 500);
    // Disabled, it lets go of every button: one binding each, never two.
    debug->GetGameObject().SetActive(false);
    // A handler still attached at this point would take the money from 500 to 1000.
    Click(debug->m_MoneyButton);
    EXPECT_EQ(StorageManager::Instance()->PlayerMoney(), 500);
    QuillfenSDK::GameConfig::Instance()->Debug.m_EnableDebug = true;
}

TEST_F(DebugPanel, TheDebugScreenShowsItsGridExactlyWhenAsked) {
    Open(0);
    engine::Scene& scene = play->Scene();
    engine::GameObject* root = scene.CreateObject("Screens");
    // Root and screen stay inactive while they are put together, so the screen is first enabled
    // only after its grid is assigned, and the root only after the screen exists beneath it.
    root->SetActive(false);
    engine::GameObject* screenObject = scene.CreateObject("Debug Screen", &root->GetTransform());
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<Screen_Debug>();
    engine::GameObject* grid = scene.CreateObject("Grid", &screenObject->GetTransform());
    screen->m_Grid = grid;
    // Filed like every screen, under its class name.
    auto* refs = root->AddComponent<QuillfenSDK::MenuScreensRefs>();
    root->SetActive(true);
    // The screen object is still inactive here, so the lookup has to cover hidden screens as well.
    EXPECT_EQ(refs->Find("Screen_Debug"), screen);
    auto& debugConfig = QuillfenSDK::GameConfig::Instance()->Debug;
    // Shown first and hidden second, so the second pass must switch off a grid that the first one
    // switched on.
    for (bool show : {true, false}) {
        debugConfig.m_ShowVisualGrid = show;
        screenObject->SetActive(true);
        EXPECT_EQ(grid->ActiveSelf(), show);
        screenObject->SetActive(false);
    }
    debugConfig.m_ShowVisualGrid = false;
}

TEST_F(DebugPanel, NextLevelAtTheLargestStoredLevelKeepsIt) {
    Open(0);
    const int top = StorageManagerBase::kMaxLevel;
    StorageManager::Instance()->SetCurrentLevel(top);
    Click(debug->m_ShowDebugButton);
    // Starts capturing just before the press, so the expected message cannot come from loading or
    // from opening the panel.
    engine::LogCapture log;
    Click(debug->m_NextLevelButton);
    EXPECT_EQ(StorageManager::Instance()->CurrentLevel(), top) << "never wrapped round";
    EXPECT_TRUE(log.Contains("is the largest there can be"));
    // The HUD counts from one while the stored level counts from zero: stored level 0 reads "Level
    // 1".
    EXPECT_EQ(QuillfenSDK::HUDManager::Instance()->LevelString(),
              "Level " + std::to_string(top + 1));
}

TEST_F(DebugPanel, WithoutAConfigurationThePanelAndScreenStayHidden) {
    Open(0);
    engine::Scene& scene = play->Scene();
    engine::GameObject* screenObject = scene.CreateObject("Debug Screen");
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<Screen_Debug>();
    engine::GameObject* grid = scene.CreateObject("Grid", &screenObject->GetTransform());
    screen->m_Grid = grid;
    // The configuration is gone: its lookup reports it and finds nothing.
    testsupport::TempDir empty;
    // The root moves to an empty folder before the cached instance is dropped; the next lookup
    // then searches there and cannot return the configuration loaded earlier.
    engine::AssetDatabase::Global().SetRoot(empty.Path());
    QuillfenSDK::GameConfig::ResetInstance();
    engine::LogCapture log;
    debug->GetGameObject().SetActive(false);
    debug->GetGameObject().SetActive(true);
    screenObject->SetActive(true);
    EXPECT_FALSE(debug->m_ShowDebugButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(grid->ActiveSelf());
    EXPECT_TRUE(log.Contains("Can't find the object"));
    // Same order on the way back: real folder first, then the reset, so the next lookup loads the
    // shipped configuration again.
    engine::AssetDatabase::Global().SetRoot(testsupport::SourceDir() / "resources");
    QuillfenSDK::GameConfig::ResetInstance();
}

}  // namespace
