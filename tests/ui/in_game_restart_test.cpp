// The in-game screen's restart: whatever strands a level, a tap on it
// starts the level afresh, and the tap is the button's alone (it does not
// also reach the touch area underneath and start an aim).

#include "framework/config/game_config.h"
#include "input/input_manager.h"
#include "tests/ui/game_fixture.h"

using namespace uitest;
using namespace QuillfenSDK;

namespace {

class InGameRestartTest : public GameFixture {};

TEST_F(InGameRestartTest, TheRestartButtonStartsTheSameLevelAfreshDuringPlay) {
    Start();
    const int level = Storage().CurrentLevel();
    Game().StartGame();
    ASSERT_EQ(Shown(), "Screen_InGame");
    int restarts = 0, resets = 0, presses = 0;
    auto r1 = GameManagerBase::OnLevelRestart.Add([&] { ++restarts; });
    auto r2 = GameManagerBase::OnLevelReset.Add([&] { ++resets; });
    auto r3 = InputManagerBase::OnPointerDown.Add([&] { ++presses; });
    Tap("Interface/Menu Canvas/Screen_InGame/Restart Button");
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(presses, 0) << "the tap went to the touch area too";
    EXPECT_EQ(Shown(), "Screen_Welcome");
    EXPECT_EQ(Storage().CurrentLevel(), level) << "the same level again";
    GameManagerBase::OnLevelRestart.Remove(r1);
    GameManagerBase::OnLevelReset.Remove(r2);
    InputManagerBase::OnPointerDown.Remove(r3);
}

}  // namespace
