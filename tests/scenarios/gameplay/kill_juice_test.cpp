// The kill moment as shipped: each kill plays the juice manager's kill
// effects and throws "+1" above the enemy, further kills of the same flight
// "Double!" and on; with the authored switch off a kill shows nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feedback/juice/juice_manager.h"
#include "feedback/juice/kill_juice.h"
#include "feedback/juice/popup_text.h"
#include "platform/ui/text.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

// The level is the stored index, with 0 the first in the list. A failed load is only an EXPECT,
// since a function that returns a value cannot use ASSERT. The caller's data folder is declared
// before the returned play, so it outlives the session that stores in it.
std::unique_ptr<LevelPlay> Play(const std::filesystem::path& data, int level) {
    auto play = std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data, level);
    EXPECT_TRUE(play->Loaded());
    play->Start();
    play->Frame();
    return play;
}

// The texts floating now, sorted.
std::vector<std::string> Popups(LevelPlay& play) {
    std::vector<std::string> texts;
    for (auto* popup : play.Scene().FindObjectsOfType<QuillfenSDK::PopupText>())
        if (engine::Text* text = popup->m_TextMesh.Get()) texts.push_back(text->GetText());
    // Sorting makes the result independent of the order the scene search gives. The expected lists
    // follow character order: "+1" comes before "Double!", and that before "Triple!".
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(KillJuice, AKillFreezesShakesAndSaysPlusOneUnlessSwitchedOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "as shipped" : "switched off");
        testsupport::TempDir data;
        auto play = Play(data.Path(), 0);
        auto* kill = play->Scene().FindObjectOfType<QuillfenSDK::KillJuice>();
        ASSERT_NE(kill, nullptr) << "the shipped scene has the kill feedback";
        kill->m_Enabled = on;
        auto* juice = QuillfenSDK::JuiceManager::Instance();
        // Cleared before the strike, so flags found set at the end were set during this pass.
        juice->m_DummyJuice = {};
        Enemy* enemy = play->EnemyNamed("Enemy Pistol");
        ASSERT_NE(enemy, nullptr);
        // Strike returns once the finger is up, with the hero only just launched, so the kill
        // itself is awaited below.
        ASSERT_TRUE(play->Strike(*enemy));
        bool popped = false;
        ASSERT_TRUE(play->RunUntil(
            [&] {
                // Latched on every check, before the death test, so a text that shows only briefly
                // still counts, and one in the switched-off pass is caught.
                popped = popped || !Popups(*play).empty();
                return enemy->IsDead;
            },
            10));
        play->Frames(2);
        popped = popped || !Popups(*play).empty();
        EXPECT_EQ(popped, on);
        if (on) {
            EXPECT_EQ(Popups(*play), std::vector<std::string>{"+1"});
        }
        EXPECT_EQ(juice->m_DummyJuice.DoSlowMo && juice->m_DummyJuice.DoShake, on);
    }
}

TEST(KillJuice, ABlastThatKillsThreeSaysPlusOneDoubleAndTriple) {
    testsupport::TempDir data;
    auto play = Play(data.Path(), 1);
    PlayerBehavior& hero = play->Hero();
    engine::GameObject* gun = play->Scene().FindObject("Gun");
    engine::GameObject* bomb = play->Scene().FindObject("Bomb");
    ASSERT_TRUE(gun && bomb);
    play->FlingTowards(gun->GetTransform().Position(), 1.0f, 4);
    ASSERT_TRUE(play->RunUntil([&] { return hero.m_HasGun; }, 10));
    // The pickup flight has to end before the next press can aim.
    ASSERT_TRUE(play->RunUntil([&] { return play->Still(); }, 10));
    play->FlingTowards(bomb->GetTransform().Position());
    auto* kill = play->Scene().FindObjectOfType<QuillfenSDK::KillJuice>();
    ASSERT_NE(kill, nullptr);
    // Stops at the first check that counts three kills, while the earlier texts are still up. A
    // fourth text would fail the exact comparison below.
    ASSERT_TRUE(play->RunUntil([&] { return kill->KillsThisFlight() >= 3; }, 20));
    EXPECT_EQ(Popups(*play), (std::vector<std::string>{"+1", "Double!", "Triple!"}));
}

}  // namespace
}  // namespace scenario
