// Pointer events: clicks, capture, blocking, disabled targets, drags, a
// full-screen target at the back, and listeners changed inside a click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

// A control that records what reached it, as a derived button would.
class Recorder : public Button {
  public:
    std::vector<std::string>* log = nullptr;
    std::vector<Vector2> deltas;
    void OnPointerDown(const PointerEventData& e) override {
        Button::OnPointerDown(e);
        log->push_back(Name() + ".down");
    }
    void OnPointerUp(const PointerEventData& e) override {
        Button::OnPointerUp(e);
        log->push_back(Name() + ".up");
    }
    void OnPointerClick(const PointerEventData& e) override {
        Button::OnPointerClick(e);
        log->push_back(Name() + ".click");
    }
    void OnBeginDrag(const PointerEventData& e) override {
        Button::OnBeginDrag(e);
        log->push_back(Name() + ".begindrag");
        deltas.push_back(e.delta);
    }
    void OnDrag(const PointerEventData& e) override {
        Button::OnDrag(e);
        log->push_back(Name() + ".drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(const PointerEventData& e) override {
        Button::OnEndDrag(e);
        log->push_back(Name() + ".enddrag");
    }
};

class EventsTest : public ui_test::UiFixture {
  protected:
    // On 540x960 the canvas scale is 0.5: a 200x100 button shows 100x50 pixels.
    EventsTest() {
        canvas = MakeCanvas();
        a = MakeRecorder("a", {-200, 0});
        b = MakeRecorder("b", {200, 0});
    }
    Recorder* MakeRecorder(const std::string& name, Vector2 pos) {
        Image* image = MakeImage(*canvas, name, pos, {200, 100});
        Recorder* r = image->GetGameObject().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Screen pixels of a point given in canvas units from the centre.
    static Vector2 At(Vector2 units) { return Vector2(270, 480) + units * 0.5f; }

    std::string Log() const {
        std::string s;
        for (const auto& e : log)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }

    Canvas* canvas = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventsTest, PressAndReleaseOverAButtonClicksIt) {
    int clicks = 0;
    a->OnClick().Add([&] { ++clicks; });
    PressAt(At({-200, 0}));
    EXPECT_TRUE(a->IsPressed());
    ReleaseAt(At({-190, 6}));  // moved less than a drag
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log(), "a.down a.up a.click");
    // A tap inside one frame clicks too.
    script->MovePointer(At({-200, 0}));
    script->Tap();
    engine.Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, PressOnOneAndReleaseOnAnotherClicksNeither) {
    PressAt(At({-200, 0}));
    MoveTo(At({200, 0}));
    ReleaseAt(At({200, 0}));
    // The press stays with a (capture): b hears nothing, nobody clicks.
    EXPECT_EQ(Log(), "a.down a.begindrag a.drag a.enddrag a.up");
    log.clear();
    PressAt(At({0, 300}));  // empty space
    ReleaseAt(At({-200, 0}));
    EXPECT_EQ(Log(), "");
}

TEST_F(EventsTest, APanelAboveAButtonBlocksIt) {
    Image* panel = MakeImage(*canvas, "panel", {-200, 0}, {400, 400});  // drawn after a: on top
    TapAt(At({-200, 0}));
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(ui.Events().IsPointerOverUi());
    // Not a pointer target any more: the press goes through to the button.
    panel->SetRaycastTarget(false);
    TapAt(At({-200, 0}));
    EXPECT_EQ(Log(), "a.down a.up a.click");

    // A canvas made later but with a lower sort order lies below...
    log.clear();
    Canvas* back = MakeCanvas("Back", -1);
    MakeImage(*back, "cover", {-200, 0}, {400, 400});
    TapAt(At({-200, 0}));
    EXPECT_EQ(Log(), "a.down a.up a.click");
    // ...and above once its order is higher.
    log.clear();
    back->SetSortingOrder(5);
    TapAt(At({-200, 0}));
    EXPECT_EQ(Log(), "");
}

TEST_F(EventsTest, DisabledInactiveOrNonInteractableButtonsGetNothing) {
    int clicks = 0;
    a->OnClick().Add([&] { ++clicks; });
    a->SetInteractable(false);
    TapAt(At({-200, 0}));
    a->SetInteractable(true);
    a->SetEnabled(false);
    TapAt(At({-200, 0}));
    a->SetEnabled(true);
    a->GetGameObject().SetActive(false);
    TapAt(At({-200, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(ui.Events().IsPointerOverUi());  // the object is off: nothing there

    // Made non-interactable while pressed: the release comes, the click does not.
    a->GetGameObject().SetActive(true);
    PressAt(At({-200, 0}));
    a->SetInteractable(false);
    ReleaseAt(At({-200, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Log(), "a.down a.up");
}

TEST_F(EventsTest, DisabledButtonIsTintedWithItsDisabledColour) {
    Image* image = a->GetComponent<Image>();
    EXPECT_EQ(a->TargetGraphic(), image);
    EXPECT_EQ(image->Tint(), a->Colors().NormalColor);
    PressAt(At({-200, 0}));
    EXPECT_EQ(image->Tint(), a->Colors().PressedColor);
    ReleaseAt(At({-200, 0}));
    EXPECT_EQ(image->Tint(), a->Colors().NormalColor);
    a->SetInteractable(false);
    EXPECT_EQ(image->Tint(), a->Colors().DisabledColor);
    EXPECT_EQ(image->GetColor(), Color(1, 1, 1, 1));  // the authored colour is untouched
}

TEST_F(EventsTest, ADragReportsItsDeltas) {
    PressAt(At({-200, 0}));
    MoveTo(At({-200, 0}) + Vector2(4, 0));   // under the threshold: no drag yet
    MoveTo(At({-200, 0}) + Vector2(20, 5));  // starts the drag
    MoveTo(At({-200, 0}) + Vector2(20, 5));  // no movement: no event
    MoveTo(At({-200, 0}) + Vector2(30, -5));
    ReleaseAt(At({-200, 0}) + Vector2(30, -5));
    EXPECT_EQ(Log(), "a.down a.begindrag a.drag a.drag a.enddrag a.up a.click");
    // Movement below the threshold counts towards the first step; the steps
    // add up to the whole movement.
    EXPECT_EQ(a->deltas, (std::vector<Vector2>{{20, 5}, {20, 5}, {10, -10}}));
}

TEST_F(EventsTest, AFullScreenTargetAtTheBackTakesWhatNothingAboveTakes) {
    Image* area = MakeImage(*canvas, "touch", {0, 0}, {0, 0});
    area->Rect().Stretch();
    area->GetTransform().SetAsFirstSibling();  // drawn first: at the back
    Recorder* touch = area->GetGameObject().AddComponent<Recorder>();
    touch->log = &log;
    TapAt({5, 5});
    TapAt(At({200, 0}));
    TapAt({535, 955});
    EXPECT_EQ(Log(),
              "touch.down touch.up touch.click b.down b.up b.click "
              "touch.down touch.up touch.click");
}

TEST_F(EventsTest, RemovingAllListenersInsideAClickIsSafe) {
    std::vector<int> calls;
    a->OnClick().Add([&] {
        calls.push_back(1);
        a->RemoveAllListeners();
    });
    a->OnClick().Add([&] { calls.push_back(2); });  // removed by the first: not called
    TapAt(At({-200, 0}));
    TapAt(At({-200, 0}));
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(a->OnClick().Count(), 0u);

    // A listener that destroys its own button (at the end of the frame).
    b->OnClick().Add([&] { scene.Destroy(&b->GetGameObject()); });
    TapAt(At({200, 0}));
    TapAt(At({200, 0}));
    EXPECT_EQ(scene.FindObject("b"), nullptr);

    // A listener that destroys another button at once: the hit test after
    // the click must not look at it any more.
    Canvas* low = MakeCanvas("Low", -1);
    Recorder* c = MakeRecorder("c", {200, 0});
    c->GetTransform().SetParent(&low->GetTransform(), false);
    c->OnClick().Add([&] { scene.DestroyImmediate(&a->GetGameObject()); });
    TapAt(At({200, 0}));
    EXPECT_EQ(scene.FindObject("a"), nullptr);
    EXPECT_TRUE(ui.Events().IsPointerOverUi());
}

TEST_F(EventsTest, SliderFollowsThePointerAndToggleFlipsOnClick) {
    Image* track = MakeImage(*canvas, "track", {0, -300}, {400, 40});
    Slider* slider = track->GetGameObject().AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().Add([&](float v) { values.push_back(v); });
    PressAt(At({0, -300}));      // the middle
    MoveTo(At({150, -300}));     // three quarters
    ReleaseAt(At({400, -300}));  // past the end: clamped
    EXPECT_EQ(values, (std::vector<float>{5, 9, 10}));
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(slider->Value(), 2);

    Image* box = MakeImage(*canvas, "toggle", {0, 300}, {80, 80});
    Image* check = MakeImage(*box, "check", {0, 0}, {60, 60});
    check->SetRaycastTarget(false);
    Toggle* toggle = box->GetGameObject().AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> states;
    toggle->OnValueChanged().Add([&](bool on) { states.push_back(on); });
    TapAt(At({0, 300}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    TapAt(At({0, 300}));
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->Enabled());
}

}  // namespace
