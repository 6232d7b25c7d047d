// The charge dial above an enemy: the ease to each new fill, and the
// requests the enemy repeats every frame.

#include <gtest/gtest.h>

#include "gameplay/enemies/character_canvas.h"
#include "platform/ui/image.h"
#include "tests/gameplay/enemies/combat_world.h"

using namespace combat_test;
namespace math = engine::math;

namespace {

class CharacterCanvasTest : public CombatWorld {
  protected:
    CharacterCanvasTest() {
        GameObject* go = Scene().CreateObject("Dial");
        dial = go->AddComponent<CharacterCanvas>();
        image = Child(go, "Fill")->AddComponent<engine::Image>();
        image->SetType(engine::ImageType::Filled);
        image->SetFillAmount(1);  // as authored
        dial->m_FillableImage = image;
        dial->m_Rotator = &Child(go, "Rotator")->GetTransform();
    }
    CharacterCanvas* dial = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(CharacterCanvasTest, TheFirstRequestAppliesEvenForTheStartingValue) {
    dial->FillImage(0);
    Seconds(0.2f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    EXPECT_TRUE(
        math::Approximately(dial->m_Rotator->LocalRotation(), math::Euler(0, 0, 180), 0.1f));
}

TEST_F(CharacterCanvasTest, ARepeatedTargetLetsTheRunningEaseFinishOnTime) {
    dial->FillImage(0);
    Seconds(0.2f);
    // Asked again every frame, the ease is not started over: it ends on time.
    dial->FillImage(1);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        dial->FillImage(1);
    }
    EXPECT_GT(dial->FillAmount(), 0.0f);
    EXPECT_LT(dial->FillAmount(), 1.0f);
    Seconds(CharacterCanvas::kFillSeconds);
    EXPECT_EQ(dial->FillAmount(), 1.0f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(CharacterCanvasTest, ANewTargetReplacesTheEaseAndAKilledEaseIsStartedAgain) {
    dial->FillImage(0);
    Seconds(0.2f);
    dial->FillImage(1);
    Frames(2);
    dial->FillImage(0.25f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(dial->TargetFill(), 0.25f);

    // Something else stops the ease halfway: the next request for the same
    // target must not take the half-way fill for the end.
    dial->FillImage(1);
    Frames(2);
    tweens.KillAll();
    const float stuck = dial->FillAmount();
    ASSERT_LT(stuck, 1.0f);
    dial->FillImage(1);
    Seconds(0.2f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
}

}  // namespace
