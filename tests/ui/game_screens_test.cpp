// The game's screens in the shipped scene: which screen each level event
// shows and after which real-time delay (with the game slowed), what every
// button does when a finger taps it, the action buttons, the reset
// visibility, and the settings reaching the store and the audio groups.

#include "framework/config/game_config.h"
#include "input/input_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "tests/ui/game_fixture.h"
#include "ui/buttons/switch_button.h"
#include "ui/menus/e_menu_screens.h"
#include "ui/menus/menu_screens_refs.h"
#include "ui/screens/screen_level_completed.h"

using namespace uitest;
using namespace QuillfenSDK;

namespace {

// Feeds a loaded game with level events, direct calls and finger taps, then asks Shown() which
// single screen resulted, with "" for none and "several" for more than one. Start comes first in
// every test, because Game(), Menus() and Storage() reach singletons of the running scene. Delays
// are waited out in whole frames by Seconds, which counts 60 to the second and so agrees with the
// clock only at Start's default step. Event listeners capture locals by reference and sit on
// static events, so each test removes its own before returning.
class GameScreensTest : public GameFixture {};

TEST_F(GameScreensTest, EveryScreenValueNamesAScreenOfThatClassInTheShippedScene) {
    Start();
    const QuillfenSDK::MenuScreensRefs* refs = Menus().MenuScreensRefs.Get();
    ASSERT_NE(refs, nullptr);
    // The range is inclusive at both ends, and the loop counts in int because an enum value cannot
    // be incremented directly.
    const auto range = EnumRangeOf(eMenuScreens{});
    for (int v = int(range.first); v <= int(range.last); ++v) {
        const std::string key = ToString(eMenuScreens(v));
        ASSERT_FALSE(key.empty()) << v;
        MenuScreenBase* screen = refs->Find(key);
        ASSERT_NE(screen, nullptr) << key;
        const std::string& type = screen->Type().name;
        // Cuts the namespace off: "QuillfenSDK::Screen_Shop" becomes "Screen_Shop". For a name
        // without a colon rfind returns npos, adding one wraps it to 0, and the whole name is
        // compared.
        EXPECT_EQ(type.substr(type.rfind(':') + 1), key) << "filed under its class name";
    }
}

TEST_F(GameScreensTest, EveryLevelEventShowsItsScreenAfterItsRealTimeDelay) {
    Start();
    // Delays are read from the configuration the game uses, so retuning them does not break the
    // expectations.
    const HUDVariablesEditor& hud = GameConfig::Instance()->HUD;
    struct Row {
        GameManagerBase::LevelEvent* event;
        const char* screen;
        float delay;
    } rows[] = {
        {&GameManagerBase::OnLevelLoaded, "Screen_Welcome", 0},
        {&GameManagerBase::OnLevelStarted, "Screen_InGame", 0},
        {&GameManagerBase::OnLevelContinue, "Screen_InGame", 0},
        {&GameManagerBase::OnLevelFailedNoContinue, "Screen_LevelFailed", hud.ShowLevelFailedDelay},
        {&GameManagerBase::OnLevelFailed, "Screen_LevelFailedRevive", hud.ShowLevelFailedDelay},
        {&GameManagerBase::OnLevelCompleted, "Screen_LevelCompleted", hud.ShowLevelCompleteDelay},
    };
    // The delayed rows look again 0.1 seconds before the screen is due, which needs a delay
    // comfortably longer than that.
    ASSERT_GT(hud.ShowLevelCompleteDelay, 0.2f);
    EXPECT_EQ(Shown(), "Screen_Welcome") << "after the launch";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        Menus().OpenShopScreen();  // something else is open
        // At a twentieth of normal speed, a delay counted in game time would take twenty times as
        // long and miss the check made just after it is due.
        engine::Time::SetTimeScale(0.05f);
        row.event->Raise();
        // Without a delay the screen must already be up when Raise returns; no frame is run in
        // between.
        if (row.delay == 0) {
            EXPECT_EQ(Shown(), row.screen);
        } else {
            EXPECT_EQ(Shown(), "") << "nothing shown during the delay";
            // The two waits add up to the delay plus 0.05 seconds, so the screen must appear
            // between 0.1 before and 0.05 after its due time, give or take the rounding to frames.
            Seconds(row.delay - 0.1f);
            EXPECT_EQ(Shown(), "");
            Seconds(0.15f);
            EXPECT_EQ(Shown(), row.screen) << "real seconds, not slowed ones";
        }
        // The time scale is global, so it goes back to normal before the next row runs.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(GameScreensTest, EveryLevelResetHidesEveryScreenThenTheWelcomeReturns) {
    Start();
    int resets = 0;
    // Starts as a value Shown() does not return here, so a listener that never ran cannot pass for
    // "nothing shown".
    std::string shownAtReset = "?";
    // Runs after the menu manager's reset handler, before the level loads.
    auto token = GameManagerBase::OnLevelReset.Add([&] {
        ++resets;
        shownAtReset = Shown();
    });
    Menus().OpenSettingsScreen();
    Game().ResetGame();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(shownAtReset, "") << "all hidden before the level loads";
    EXPECT_EQ(Shown(), "Screen_Welcome");
    GameManagerBase::OnLevelReset.Remove(token);
}

TEST_F(GameScreensTest, TheWelcomeTapOrAnActionButtonStartsTheLevelOnlyWhileShown) {
    Start();
    int starts = 0;
    auto token = GameManagerBase::OnLevelStarted.Add([&] { ++starts; });
    Tap("Interface/Menu Canvas/Screen_Welcome/Tap To Play");
    EXPECT_EQ(Game().GameState(), eGameState::Playing);
    EXPECT_EQ(Shown(), "Screen_InGame");
    InputManager::Instance()->ActionButtonUp();  // the welcome screen is gone: nothing
    EXPECT_EQ(starts, 1);

    using Raise = void (InputManager::*)();
    // Each half of a button press is tried alone from a fresh welcome screen, which shows that
    // either one is enough. The total of 3 starts is the tap above plus these two.
    for (Raise raise : {&InputManager::ActionButtonDown, &InputManager::ActionButtonUp}) {
        Game().ResetGame();
        ASSERT_EQ(Shown(), "Screen_Welcome");
        (InputManager::Instance()->*raise)();
        EXPECT_EQ(Game().GameState(), eGameState::Playing);
    }
    EXPECT_EQ(starts, 3);
    GameManagerBase::OnLevelStarted.Remove(token);
}

TEST_F(GameScreensTest, SettingsAndShopOpenFromTheWelcomeAndLeadBack) {
    Start();
    struct Row {
        const char* open;
        const char* screen;
        const char* back;
    } rows[] = {
        {"Interface/Menu Canvas/Screen_Welcome/Settings Button", "Screen_Settings",
         "Interface/Menu Canvas/Screen_Settings/Panel/Close Button"},
        {"Interface/Menu Canvas/Screen_Welcome/Shop Button", "Screen_Shop",
         "Interface/Menu Canvas/Screen_Shop/Panel/Back Button"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        Tap(row.open);
        EXPECT_EQ(Shown(), row.screen);
        EXPECT_EQ(Game().GameState(), eGameState::Idle)
            << "the tap went to the button, not the welcome";
        Tap(row.back);
        EXPECT_EQ(Shown(), "Screen_Welcome");
    }
    // Find also reaches inactive objects, so a hidden button is still found. ActiveSelf reads the
    // button's own flag, which matters because its screen is closed by now and would hide it
    // anyway.
    EXPECT_FALSE(Find("Interface/Menu Canvas/Screen_Settings/Panel/Privacy Button")->ActiveSelf());
}

TEST_F(GameScreensTest, ContinueResetsOnceIntoTheNextLevelAndPaysTheReward) {
    Start();
    Game().StartGame();
    const int money = Storage().PlayerMoney();
    // Read before the win, because LevelCompleted itself advances the stored level; Continue only
    // loads what is already stored.
    const int won = Storage().CurrentLevel();
    int resets = 0;
    auto token = GameManagerBase::OnLevelReset.Add([&] { ++resets; });
    Game().LevelCompleted();
    EXPECT_EQ(Storage().CurrentLevel(), won + 1);
    EXPECT_EQ(Shown(), "");
    // Waits just past the delay, so the reward's coins are still on their way when Continue is
    // tapped.
    Seconds(GameConfig::Instance()->HUD.ShowLevelCompleteDelay + 0.1f);
    ASSERT_EQ(Shown(), "Screen_LevelCompleted");
    Tap("Interface/Menu Canvas/Screen_LevelCompleted/Panel/Continue Button");
    // A second input in the same moment (another tap, an action button) is refused.
    Get<Screen_LevelCompleted>("Interface/Menu Canvas/Screen_LevelCompleted")
        ->InputManager_OnActionButtonUp();
    // Tap runs two frames and the direct call comes right after them, so two inputs were
    // delivered; a second accepted one would give 2 resets here.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Shown(), "Screen_Welcome");
    EXPECT_EQ(Storage().CurrentLevel(), won + 1) << "the next level is loaded, not skipped";
    EXPECT_EQ(Storage().PlayerMoney(), money + 25) << "coins still flying at the reset are paid";
    GameManagerBase::OnLevelReset.Remove(token);
}

TEST_F(GameScreensTest, TheCompletedScreenPaysOncePerCompletionHoweverOftenItIsShown) {
    Start();
    const int money = Storage().PlayerMoney();
    const float delay = GameConfig::Instance()->HUD.ShowLevelCompleteDelay;
    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        Game().ResetGame();
        Game().StartGame();
        Game().LevelCompleted();
        Seconds(delay + 0.1f);
        ASSERT_EQ(Shown(), "Screen_LevelCompleted");
        // Long enough for the reward to be paid in full before the screen is shown a second time.
        Seconds(5);
        // Shown again for the same win: something opened over it, then it came back.
        Menus().OpenShopScreen();
        Menus().OpenMenuScreen("Screen_LevelCompleted");
        Seconds(5);
        // Each win shows the screen twice but adds 25 once: 25 after the first win and 50 after
        // the second. Paying at every showing would already give 50 after the first.
        EXPECT_EQ(Storage().PlayerMoney(), money + 25 * win);
    }
}

TEST_F(GameScreensTest, RestartFromTheFailedScreensAnnouncesARestartOnlyWithoutTheRevive) {
    Start();
    const int level = Storage().CurrentLevel();
    // Both screens reload the same level with one reset; they differ in `restarts`, which is 0
    // where a revive was on offer and 1 where it was not.
    struct Row {
        void (MenuManager::*open)();
        const char* button;
        int restarts;
    } rows[] = {
        {&MenuManager::OpenLoseReviveScreen,
         "Interface/Menu Canvas/Screen_LevelFailedRevive/Panel/Restart Button", 0},
        {&MenuManager::OpenLoseScreen,
         "Interface/Menu Canvas/Screen_LevelFailed/Panel/Restart Button", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        Game().StartGame();
        int restarts = 0, resets = 0;
        // Added inside the loop and removed at its end, because the counters they capture live for
        // one row only.
        auto r1 = GameManagerBase::OnLevelRestart.Add([&] { ++restarts; });
        auto r2 = GameManagerBase::OnLevelReset.Add([&] { ++resets; });
        (Menus().*row.open)();
        Seconds(GameConfig::Instance()->HUD.ShowLevelFailedDelay + 0.1f);
        Tap(row.button);
        EXPECT_EQ(restarts, row.restarts);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(Shown(), "Screen_Welcome");
        EXPECT_EQ(Storage().CurrentLevel(), level) << "the same level again";
        GameManagerBase::OnLevelRestart.Remove(r1);
        GameManagerBase::OnLevelReset.Remove(r2);
    }
    // The revive offer is shown switched off: tapping it changes nothing.
    Game().StartGame();
    Menus().OpenLoseReviveScreen();
    Seconds(GameConfig::Instance()->HUD.ShowLevelFailedDelay + 0.1f);
    Tap("Interface/Menu Canvas/Screen_LevelFailedRevive/Panel/Revive Button");
    EXPECT_EQ(Shown(), "Screen_LevelFailedRevive");
}

TEST_F(GameScreensTest, SettingsShowTheStoredValuesAndEveryChangeReachesStoreAndAudio) {
    // The seed is written before the session is created, so the game finds these as saved values
    // at launch. They differ from each other so that swapped sliders would be noticed.
    Start([](engine::SettingsStore& s) {
        s.SetFloat("SFXVolume", 0.3f);
        s.SetFloat("MusicVolume", 0.8f);
    });
    auto* sfx = Get<engine::Slider>("Interface/Menu Canvas/Screen_Settings/Panel/SOUND Row/Slider");
    auto* music =
        Get<engine::Slider>("Interface/Menu Canvas/Screen_Settings/Panel/MUSIC Row/Slider");
    auto* vibration = Get<SwitchButton>(
        "Interface/Menu Canvas/Screen_Settings/Panel/VIBRATION Row/Vibration Switch");
    // Checked together here, since everything below dereferences all three pointers.
    ASSERT_TRUE(sfx && music && vibration);
    Tap("Interface/Menu Canvas/Screen_Welcome/Settings Button");
    ASSERT_EQ(Shown(), "Screen_Settings");
    EXPECT_FLOAT_EQ(sfx->Value(), 0.3f);
    EXPECT_FLOAT_EQ(music->Value(), 0.8f);
    EXPECT_FLOAT_EQ(Storage().SFXVolume(), 0.3f) << "showing writes nothing back";
    EXPECT_TRUE(vibration->Value());

    engine::AudioSystem& audio = *engine::AudioSystem::Current();
    // Zero and a middle value exercise both sides of the on/off flags: a volume of 0 also turns
    // music off, while 0.5 leaves effects on.
    music->SetValue(0);
    sfx->SetValue(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Storage().MusicVolume(), 0);
    EXPECT_FALSE(Storage().IsMusicOn());
    EXPECT_FLOAT_EQ(Storage().SFXVolume(), 0.5f);
    EXPECT_TRUE(Storage().IsSFXOn());
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0);
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Effects), 0.5f);

    // A finger on the slider's right end turns the music up to full.
    engine::RectTransform* track =
        Get<engine::RectTransform>("Interface/Menu Canvas/Screen_Settings/Panel/MUSIC Row/Slider");
    engine::Vector3 c[4];
    track->GetWorldCorners(c);
    // One pixel inside the right edge, so the tap still lands on the slider. The value may then
    // fall slightly short of 1, hence the tolerance of 0.02 below. Corners 0 and 2 are opposite,
    // so their average gives the vertical middle.
    Tap(engine::Vector2{c[2].x - 1, (c[0].y + c[2].y) * 0.5f});
    EXPECT_NEAR(Storage().MusicVolume(), 1, 0.02f);
    EXPECT_TRUE(Storage().IsMusicOn());
    EXPECT_NEAR(audio.GroupVolume(engine::AudioGroup::Music), 1, 0.02f);

    const std::string sw =
        "Interface/Menu Canvas/Screen_Settings/Panel/VIBRATION Row/Vibration Switch";
    const std::string knob = sw + "/Knob";
    Seconds(0.3f);  // the knob has slid to the stored state
    // The "on" position is measured rather than assumed: the first tap has to move the knob left
    // of it, and the second has to bring it back to within half a pixel.
    const float knobAt = Centre(knob).x;
    Tap(sw);
    Seconds(0.3f);
    EXPECT_FALSE(Storage().IsVibrationOn());
    EXPECT_FALSE(vibration->Value());
    EXPECT_LT(Centre(knob).x, knobAt) << "the knob slid to off";
    Tap(sw);
    Seconds(0.3f);
    EXPECT_TRUE(Storage().IsVibrationOn());
    EXPECT_NEAR(Centre(knob).x, knobAt, 0.5f);
}

}  // namespace
