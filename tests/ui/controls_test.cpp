// The small controls: the switch slides its knob and swaps its sprite only
// when its state changes, the haptics toggle flips the stored setting and
// its decoration, the interactable recolouring, and the money counter (what
// it shows in and out of play; without its pop the icon keeps still).

#include "feedback/animators/animators.h"
#include "framework/game_manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/ui_fixture.h"
#include "ui/buttons/extended_button_interactible.h"
#include "ui/buttons/haptics_toggle_button.h"
#include "ui/buttons/switch_button.h"
#include "ui/money/money_updater.h"

using namespace uitest;
using namespace QuillfenSDK;

namespace {

class ControlsTest : public UiFixture {
  protected:
    // Each call makes a new canvas with a rectangle of its own, to serve as the parent of the
    // controls under test.
    engine::GameObject* Canvas() {
        engine::GameObject* c = Object("Canvas");
        c->AddComponent<engine::Canvas>();
        c->AddComponent<engine::RectTransform>();
        return c;
    }
    engine::RectTransform* Rect(const char* name, engine::GameObject* parent, engine::Vector2 at) {
        auto* r = Object(name, parent)->AddComponent<engine::RectTransform>();
        r->SetAnchoredPosition(at);
        return r;
    }
};

TEST_F(ControlsTest, TheSwitchMovesOnlyWhenItsStateChanges) {
    engine::GameObject* canvas = Canvas();
    engine::GameObject* track = Object("Track", canvas);
    track->AddComponent<engine::RectTransform>();
    auto* bg = track->AddComponent<engine::Image>();
    auto* sw = track->AddComponent<SwitchButton>();
    // The knob starts where the off marker is, which matches the state the switch begins in.
    sw->m_Handle = Rect("Knob", track, {-40, 0});
    sw->m_HandlePositionOn = Rect("On", track, {40, 0});
    sw->m_HandlePositionOff = Rect("Off", track, {-40, 0});
    sw->m_SwitchBG = bg;
    sw->m_SwitchSpriteON = engine::AssetRef<engine::Sprite>("on.json");
    sw->m_SwitchSpriteOFF = engine::AssetRef<engine::Sprite>("off.json");

    // Tweens are counted against this baseline, so that ones already running do not matter.
    const size_t idle = tweens.ActiveCount();
    sw->SetState(false);  // already off
    EXPECT_EQ(tweens.ActiveCount(), idle);
    sw->Toggle();
    EXPECT_TRUE(sw->Value());
    // The sprite changes at once, before a frame has run, while the knob still has its slide ahead
    // of it.
    EXPECT_EQ(bg->SpriteRef().Path(), "on.json");
    EXPECT_EQ(tweens.ActiveCount(), idle + 1);
    sw->SetState(true);  // already on: no second tween
    EXPECT_EQ(tweens.ActiveCount(), idle + 1);
    // Long enough for the slide to end: the knob goes from -40 to 40, and back again after
    // SetValue(false).
    Seconds(0.25f);
    EXPECT_NEAR(sw->m_Handle->AnchoredPosition().x, 40, 1e-3f);
    sw->SetValue(false);
    Seconds(0.25f);
    EXPECT_NEAR(sw->m_Handle->AnchoredPosition().x, -40, 1e-3f);
    EXPECT_EQ(bg->SpriteRef().Path(), "off.json");
}

TEST_F(ControlsTest, TheHapticsToggleFlipsTheStoredSettingAndItsDecoration) {
    engine::GameObject* canvas = Canvas();
    engine::GameObject* go = Object("Haptics", canvas);
    // The object stays inactive until its references are set, so that the toggle is first enabled
    // with its button, decorations and background in place.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* toggle = go->AddComponent<HapticsToggleButton>();
    toggle->m_HapticsButton = button;
    toggle->m_HapticsON = Object("On", go);
    toggle->m_HapticsOFF = Object("Off", go);
    toggle->m_ColorBackground = true;
    toggle->m_Background = image;
    go->SetActive(true);
    StorageManager& storage = *StorageManager::Instance();
    // The rest of the test counts presses from the on state, so a store that began with vibration
    // off would turn each expectation round.
    ASSERT_TRUE(storage.IsVibrationOn());
    EXPECT_TRUE(toggle->m_HapticsON->ActiveSelf());
    EXPECT_FALSE(toggle->m_HapticsOFF->ActiveSelf());
    button->Press();
    EXPECT_FALSE(storage.IsVibrationOn());
    EXPECT_FALSE(toggle->m_HapticsON->ActiveSelf());
    EXPECT_TRUE(toggle->m_HapticsOFF->ActiveSelf());
    // The background is red while haptics are off and green while they are on; m_ColorBackground
    // was set above to ask for this.
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 1}));
    button->Press();
    EXPECT_TRUE(storage.IsVibrationOn());
    EXPECT_TRUE(toggle->m_HapticsON->ActiveSelf());
    EXPECT_EQ(image->GetColor(), (engine::Color{0, 1, 0, 1}));
    go->SetActive(false);
    // The last press left vibration on, so a listener that was still attached would turn it off
    // here and fail the next check.
    button->Press();  // switched off: its listener is gone
    EXPECT_TRUE(storage.IsVibrationOn());
}

TEST_F(ControlsTest, InteractableRecolouringTakesItsColourFromItsOwnParts) {
    engine::GameObject* go = Object("Label", Canvas());
    go->AddComponent<engine::RectTransform>();
    auto* text = go->AddComponent<engine::Text>();
    text->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* recolour = go->AddComponent<ExtendedButtonInteractible>();
    // SetRefs takes the colour from the text as it is at this moment, so the text must have its
    // normal colour first. That colour is what comes back when the control is interactable again,
    // after the grey.
    recolour->SetRefs();
    EXPECT_EQ(recolour->m_InteractibleColor, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    recolour->SetInteractable(false);
    EXPECT_EQ(text->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    recolour->SetInteractable(true);
    EXPECT_EQ(text->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ControlsTest, TheMoneyCounterShowsEarningsInPlayAndTheStoredMoneyOtherwise) {
    engine::GameObject* counterObject = Object("Counter", Canvas());
    counterObject->SetActive(false);
    counterObject->AddComponent<engine::RectTransform>();
    engine::GameObject* icon = Object("Icon", counterObject);
    icon->AddComponent<engine::RectTransform>();
    auto* scaler = icon->AddComponent<UIScaler>();
    scaler->FinalScale = {1.5f, 1.5f, 1.5f};
    // The waits below are chosen against this duration.
    scaler->Duration = 0.2f;
    Object("Amount", counterObject)
        ->AddComponent<engine::RectTransform>()
        ->GetGameObject()
        .AddComponent<engine::Text>();
    auto* counter = counterObject->AddComponent<MoneyUpdater>();
    // The counter finds its icon, the icon's scaler and its text among its own children, so these
    // have to exist before this call.
    counter->SetRefs();
    ASSERT_EQ(counter->MoneyTarget(), icon->GetComponent<engine::RectTransform>());
    ASSERT_EQ(counter->m_IconScaler.Get(), scaler);
    // The stored money and the earnings differ, so the text shown tells which of the two it came
    // from: 120 is stored, 7 is earned.
    StorageManager::Instance()->SetPlayerMoney(120);
    GameManager* game = GameManager::Instance();
    game->MoneyEarned = 7;

    struct Row {
        eGameState state;
        bool autoPop;
        const char* shown;
        bool pops;
    } rows[] = {{eGameState::Playing, true, "7", true}, {eGameState::Idle, false, "120", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        // The counter is switched off and on around the change of state, so that it fills in its
        // text afresh for each row: "7" while playing, "120" while idle.
        counterObject->SetActive(false);
        game->SetGameState(row.state);
        counter->AutoPopAnimation = row.autoPop;
        counterObject->SetActive(true);
        EXPECT_EQ(counter->m_CoinText->GetText(), row.shown);
        StorageManager::Instance()->SetPlayerMoney(121);
        // A change of the stored money is shown in both rows, even in play, where the text was the
        // earnings until then.
        EXPECT_EQ(counter->m_CoinText->GetText(), "121");
        // Half of the scaler's 0.2 seconds, when a pop would still be under way and the scale away
        // from 1. Only the row without a pop checks the scale.
        Seconds(0.1f);
        if (!row.pops) {
            EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1) << "no pop";
        }
        // Lets a pop that is still running finish before the next row.
        Seconds(0.3f);
        // Puts the money back, as the idle row expects to find 120.
        StorageManager::Instance()->SetPlayerMoney(120);
    }
}

}  // namespace
