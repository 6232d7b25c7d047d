// A new player's first run, headless through the real input manager: the
// tutorial level with its prompts, each true when it shows (a gun in hand
// when told to shoot, a hero on the ground when told a tap turns it), the
// pause its strip starts and the press that ends it, the win, and level 1
// after it.

#include <gtest/gtest.h>

#include "gameplay/tutorial/tutorial_panel.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

class TutorialPlay : public ::testing::Test {
  protected:
    TutorialPlay() {
        play = std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data.Path(),
                                           kNewPlayer);
        EXPECT_TRUE(play->Loaded());
        play->Start();
        play->Frame();
        panel = play->Scene().FindObjectOfType<TutorialPanel>();
    }
    ~TutorialPlay() override { GameManager::OnLevelCompleted.Remove(completedToken); }

    std::string Prompt() const {
        const engine::Text* label = panel->m_Text.Get();
        return label && label->GetGameObject().ActiveInHierarchy() ? label->GetText() : "";
    }
    bool Cursor() const { return panel->m_Cursor->ActiveInHierarchy(); }
    // An aim that ends just past the enemy, inside the walls.
    float Reach(const Enemy* enemy) {
        const Vector3 a = enemy->GetTransform().Position();
        const Vector3 b = play->Hero().GetTransform().Position();
        return engine::math::Distance({a.x, 0, a.z}, {b.x, 0, b.z}) + 1.0f;
    }

    // Where a player starts who has never played.
    static inline const int kNewPlayer = -1;
    testsupport::TempDir data;
    std::unique_ptr<LevelPlay> play;
    TutorialPanel* panel = nullptr;
    bool completed = false;
    engine::Event<>::Token completedToken =
        GameManager::OnLevelCompleted.Add([this] { completed = true; });
};

// The prompts belong to play: behind the welcome screen's "tap to play" the
// tutorial says nothing, and the tap brings its first prompt with the cursor.
TEST(TutorialWelcome, TheFirstPromptComesWithTheTapNotBehindTheWelcomeScreen) {
    testsupport::TempDir data;
    LevelPlay play(testsupport::SourceDir() / "resources", data.Path(), -1);
    ASSERT_TRUE(play.Loaded());
    play.Frames(2);
    EXPECT_EQ(play.Scene().FindObjectOfType<TutorialPanel>(), nullptr) << "a prompt on the welcome";
    play.Start();
    play.Frame();
    TutorialPanel* panel = play.Scene().FindObjectOfType<TutorialPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_Text.Get(), nullptr);
    EXPECT_EQ(panel->m_Text->GetText(), "Hold and drag to aim");
    EXPECT_TRUE(panel->m_Cursor->ActiveInHierarchy());
}

// The HUD calls the tutorial by its name, and the first level after it "Level 1".
TEST(TutorialWelcome, TheHudCaptionNamesTheTutorial) {
    for (int level : {-1, 0}) {
        testsupport::TempDir data;
        LevelPlay play(testsupport::SourceDir() / "resources", data.Path(), level);
        ASSERT_TRUE(play.Loaded());
        play.Start();
        play.Frame();
        engine::GameObject* caption = play.Scene().FindObject("Level Caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetComponent<engine::Text>()->GetText(),
                  level < 0 ? "Tutorial" : "Level 1");
    }
}

TEST_F(TutorialPlay, APlayerIsTaughtThroughThePauseIntoTheWinAndLevelOne) {
    ASSERT_EQ(play->TheLevel().Name(), "Tutorial");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Prompt(), "Hold and drag to aim");
    EXPECT_TRUE(Cursor());
    // The hero starts on a gun, so the first release does shoot.
    EXPECT_TRUE(play->Hero().m_HasGun);

    // Hold and drag towards the first enemy, then let go: the shot sets off
    // the bomb before it, whose blast kills it.
    Enemy* first = play->EnemyNamed("Enemy Tutorial");
    Enemy* red = play->EnemyNamed("Enemy Tutorial 2");
    ASSERT_TRUE(first && red);
    play->Press(play->FingerFor(first->GetTransform().Position()));
    EXPECT_EQ(Prompt(), " Release to Shoot");
    play->Frames(60);
    play->Release();
    EXPECT_EQ(Prompt(), "");
    EXPECT_FALSE(Cursor());
    EXPECT_FALSE(play->Hero().m_HasGun);
    EXPECT_TRUE(play->RunUntil([&] { return first->IsDead; }, 20)) << "the shot missed";
    const auto still = [&] { return play->Hero().Speed() < 0.01f && play->Hero().m_IsGrounded; };
    play->RunUntil(still, 5);

    // A hop forward comes down on the marked strip across the arena: the
    // game all but stops and the panel asks for another tap.
    const Vector3 ahead = play->Hero().GetTransform().Position() + Vector3(0, 0, 9);
    play->FlingTowards(ahead, 1.0f, 9);
    ASSERT_TRUE(play->RunUntil([&] { return play->Game().IsPaused; }, 10));
    play->Frames(10);
    EXPECT_EQ(Prompt(), "Tap again to change direction");
    EXPECT_TRUE(Cursor());
    EXPECT_EQ(engine::Time::TimeScale(), PlayerBehavior::kTutorialTimeScale);
    EXPECT_TRUE(play->Hero().m_IsGrounded) << "told to tap while it cannot aim";

    // The tap ends the pause, and holding it turns the hero to the red enemy.
    const Vector3 facing = play->Hero().GetTransform().Forward();
    play->Press(play->FingerFor(red->GetTransform().Position(), Reach(red)));
    EXPECT_FALSE(play->Game().IsPaused);
    EXPECT_EQ(Prompt(), "Aim towards the red enemy");
    EXPECT_FALSE(Cursor());
    play->Frames(60);
    EXPECT_GT(engine::math::Angle(facing, play->Hero().GetTransform().Forward()), 10.0f)
        << "the direction did not change";
    play->Release();
    EXPECT_EQ(Prompt(), "");
    EXPECT_TRUE(play->RunUntil([&] { return completed; }, 10));
    EXPECT_TRUE(red->IsDead);
    EXPECT_FALSE(play->Hero().IsDead);

    // Won: the stored level moves on from the tutorial to the first level.
    EXPECT_EQ(play->StoredLevel(), 0);
    play->Game().ResetGame();
    play->Frame();
    EXPECT_EQ(play->TheLevel().Name(), "Level 1");
    EXPECT_EQ(play->Scene().FindObjectOfType<TutorialPanel>(), nullptr);
}

}  // namespace
}  // namespace scenario
