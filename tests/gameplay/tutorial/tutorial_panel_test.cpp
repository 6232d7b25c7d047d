// The tutorial panel's prompts and cursor in the order a player meets them,
// through the input manager's presses and releases and the game manager's
// tutorial pause, which the press during it ends.

#include <gtest/gtest.h>

#include <string>

#include "gameplay/tutorial/tutorial_panel.h"
#include "platform/ui/text.h"
#include "tests/gameplay/hero/hero_fixture.h"

namespace hero_test {
namespace {

class TutorialPanelTest : public HeroWorld {
  protected:
    TutorialPanelTest() {
        GameObject* go = Scene().CreateObject("Tutorial Panel");
        go->SetActive(false);
        panel = go->AddComponent<TutorialPanel>();
        label = Child(go, "Prompt")->AddComponent<engine::Text>();
        cursor = Child(go, "Cursor");
        panel->m_Text = label;
        panel->m_Cursor = cursor;
    }

    struct Seen {
        bool cursor;
        bool label;
        std::string prompt;
    };
    Seen Now() const {
        return {cursor->ActiveSelf(), label->GetGameObject().ActiveSelf(), label->GetText()};
    }
    void Expect(const Seen& want, const char* moment) const {
        const Seen now = Now();
        EXPECT_EQ(now.cursor, want.cursor) << moment;
        EXPECT_EQ(now.label, want.label) << moment;
        EXPECT_EQ(now.prompt, want.prompt) << moment;
    }

    TutorialPanel* panel = nullptr;
    engine::Text* label = nullptr;
    GameObject* cursor = nullptr;
};

TEST_F(TutorialPanelTest, PromptsFollowThePlayerAndThePauseWhichThePressEnds) {
    cursor->SetActive(false);
    label->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);

    enum Act { Nothing, Press, Release, Pause };
    const struct Step {
        const char* moment;
        Act act;
        Seen seen;
        bool paused;
    } steps[] = {
        {"level start", Nothing, {true, true, "Hold and drag to aim"}, false},
        {"press", Press, {true, true, " Release to Shoot"}, false},
        {"release", Release, {false, false, " Release to Shoot"}, false},
        // A second press says it on the hidden label: nothing is seen.
        {"second press", Press, {false, false, " Release to Shoot"}, false},
        {"second release", Release, {false, false, " Release to Shoot"}, false},
        {"pause starts", Pause, {true, true, "Tap again to change direction"}, true},
        // A release during the pause leaves everything on screen.
        {"release in the pause", Release, {true, true, "Tap again to change direction"}, true},
        // The press ends the pause; the event that raises changes nothing.
        {"press in the pause", Press, {false, true, "Aim towards the red enemy"}, false},
        {"release after the pause", Release, {false, false, "Aim towards the red enemy"}, false},
        {"pause again", Pause, {true, true, "Tap again to change direction"}, true},
    };
    for (const Step& s : steps) {
        if (s.act == Press) Input().InputDown();
        if (s.act == Release) Input().InputUp();
        if (s.act == Pause) Game().TutorialTrigger();
        Expect(s.seen, s.moment);
        EXPECT_EQ(Game().IsPaused, s.paused) << s.moment;
    }
}

TEST_F(TutorialPanelTest, EachPromptPunchesTheLabelAndADisabledPanelHearsNothing) {
    panel->GetGameObject().SetActive(true);
    // The punch ends where it started.
    Frames(3);
    EXPECT_NE(label->GetTransform().LocalScale().x, 1.0f);
    Frames(30);
    EXPECT_TRUE(engine::math::Approximately(label->GetTransform().LocalScale(), {1, 1, 1}, 1e-4f));

    panel->SetEnabled(false);
    Input().InputDown();
    Game().TutorialTrigger();
    EXPECT_EQ(label->GetText(), "Hold and drag to aim");
    EXPECT_TRUE(Game().IsPaused);  // nothing ends this pause but the panel
}

TEST(TutorialPanelWithoutTweens, APromptIsStillSaid) {
    // A session made without tweens (a tool, a bare test engine).
    engine::EngineContext::Scope scope;
    engine::Engine world;
    GameObject* go = world.GetScene().CreateObject("Tutorial Panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<TutorialPanel>();
    GameObject* prompt = world.GetScene().CreateObject("Prompt");
    prompt->GetTransform().SetParent(&go->GetTransform(), false);
    auto* label = prompt->AddComponent<engine::Text>();
    panel->m_Text = label;
    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "Hold and drag to aim");
}

TEST_F(TutorialPanelTest, QuickTapsLeaveTheLabelAtItsAuthoredSize) {
    panel->GetGameObject().SetActive(true);
    // Each tap stops the running punch part-way; every prompt still starts
    // from the authored size, so the label ends there.
    for (int tap = 0; tap < 12; ++tap) {
        Input().InputDown();
        Frames(2);
        Input().InputUp();
        label->GetGameObject().SetActive(true);
        Frames(1);
    }
    Frames(30);
    EXPECT_TRUE(engine::math::Approximately(label->GetTransform().LocalScale(), {1, 1, 1}, 1e-4f))
        << label->GetTransform().LocalScale().x;
}

TEST_F(TutorialPanelTest, ThePressThatEndsThePauseLetsTheHeroEaseTimeBackUp) {
    PlayerBehavior* hero = Hero({0, 0, 0});
    hero->m_Rigidbody->SetUseGravity(false);
    panel->GetGameObject().SetActive(true);
    Game().TutorialTrigger();
    Frames(5);
    EXPECT_EQ(engine::Time::TimeScale(), PlayerBehavior::kTutorialTimeScale);
    hero->m_Rigidbody->SetVelocity({0, 0, 30});  // in flight: time wants to run fast
    Input().InputDown();
    Input().InputUp();
    EXPECT_FALSE(Game().IsPaused);
    Frames(5);
    EXPECT_GT(engine::Time::TimeScale(), PlayerBehavior::kTutorialTimeScale);
}

}  // namespace
}  // namespace hero_test
