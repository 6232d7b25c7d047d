// The HUD and its touch area: presses anywhere reach the input manager
// through the touch area (and stop reaching it once the HUD is off), the
// level caption follows the stored level, and the juiced button's press and
// release scale with one haptic tick.

#include "input/input_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/ui_fixture.h"
#include "ui/buttons/extended_button.h"
#include "ui/hud/hud_manager.h"

using namespace uitest;
using namespace QuillfenSDK;

namespace {

// Drives a small hand-built interface with a scripted pointer and stepped frames. A press goes
// from the pointer to the touch button during a frame, and while the HUD is on it passes from
// there to the input manager, whose shared events the tests count. Each test must call Build
// first, since the pointers below are null until then.
class HudTest : public UiFixture {
  protected:
    // A screen canvas with a full-screen touch area and a caption.
    void Build(bool juice = false) {
        canvas = Object("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        engine::GameObject* area = Object("Touch Area", canvas);
        auto* rect = area->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta make the area exactly as large as its
        // canvas, whatever the screen size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        auto* image = area->AddComponent<engine::Image>();
        // Alpha 0 keeps the area invisible, yet its image still takes presses.
        image->SetColor({1, 1, 1, 0});
        touch = area->AddComponent<ExtendedButton>();
        touch->m_EnableJuice = juice;
        engine::GameObject* caption = Object("Caption", canvas);
        caption->AddComponent<engine::RectTransform>();
        text = caption->AddComponent<engine::Text>();
        engine::GameObject* hudObject = Object("HUD");
        // The HUD stays inactive until its button and text are assigned, so that it is enabled
        // with both references in place.
        hudObject->SetActive(false);
        hud = hudObject->AddComponent<HUDManager>();
        hud->m_InputButton = touch;
        hud->m_LevelText = text;
        hudObject->SetActive(true);
        input_manager = Object("Input")->AddComponent<InputManager>();
        engine.Frame();
    }
    // Presses without releasing: the pointer stays down until the test calls ReleasePointer and
    // runs another frame.
    void Tap(float x, float y) {
        script->MovePointer({x, y});
        script->PressPointer();
        engine.Frame();
    }
    engine::GameObject* canvas = nullptr;
    ExtendedButton* touch = nullptr;
    engine::Text* text = nullptr;
    HUDManager* hud = nullptr;
    InputManager* input_manager = nullptr;
};

TEST_F(HudTest, APressAnywhereReachesTheInputManagerUntilTheHudIsOff) {
    Build();
    int downs = 0, ups = 0;
    // The events outlive the test while the handlers capture its local counters by reference, so
    // both handlers are removed at the end.
    auto d = InputManagerBase::OnPointerDown.Add([&] { ++downs; });
    auto u = InputManagerBase::OnPointerUp.Add([&] { ++ups; });
    Tap(30, 900);
    EXPECT_TRUE(input_manager->IsInputDown());
    script->ReleasePointer();
    engine.Frame();
    EXPECT_FALSE(input_manager->IsInputDown());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Only the HUD goes off. The touch button is on another object and stays active, so the
    // unchanged count shows that the HUD is the link to the input manager.
    hud->GetGameObject().SetActive(false);
    Tap(270, 480);
    EXPECT_FALSE(input_manager->IsInputDown());
    EXPECT_EQ(downs, 1);
    InputManagerBase::OnPointerDown.Remove(d);
    InputManagerBase::OnPointerUp.Remove(u);
}

TEST_F(HudTest, TheCaptionShowsTheOneBasedStoredLevelAfterEachReset) {
    Build();
    EXPECT_EQ(text->GetText(), "Level 1");
    // The stored level counts from zero: 0 reads as "Level 1", and the 1 stored here reads as
    // "Level 2" once the reset is raised.
    StorageManager::Instance()->SetCurrentLevel(1);
    EXPECT_EQ(text->GetText(), "Level 1") << "changes only at a reset";
    GameManagerBase::OnLevelReset.Raise();
    EXPECT_EQ(text->GetText(), "Level 2");
}

TEST_F(HudTest, AJuicedPressShrinksThenSwellsAndSettlesWithOneTick) {
    Build(true);
    engine::HapticCapture pulses;
    engine::Transform& t = touch->GetTransform();
    Seconds(0.5f);  // the haptic manager's window starts at game time 0
    Tap(40, 100);
    Seconds(0.3f);
    EXPECT_NEAR(t.LocalScale().x, 0.15f, 0.02f);
    script->ReleasePointer();
    engine.Frame();
    Seconds(0.2f);
    // The release overshoots: about 0.2 s after it the scale is above 1, and by about 0.5 s it is
    // back within 0.001 of 1.
    EXPECT_GT(t.LocalScale().x, 1.0f);
    Seconds(0.3f);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(pulses.Pulses().size(), 1u);
}

}  // namespace
