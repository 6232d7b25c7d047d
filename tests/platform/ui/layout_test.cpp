// Rectangle layout: anchors, pivot and size against world corners on two
// screens, the scaler, recomputation only on change, and copies of
// authored trees.

#include <gtest/gtest.h>

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_registration.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// Builds small UI trees in the fixture's scene, lets engine.Frame() lay them out, and compares the
// resulting world corners, versions and property values with figures worked out by hand. Canvas
// units relate to screen pixels by the canvas scale: the expected values follow from a 1080x1920
// reference, so the 540x960 screen used where a test does not resize gives scale 0.5. Changes are
// normally followed by a frame before the corners are read, since that is when layout catches up.
// The last two tests reach the same components through JSON templates, which must be registered,
// loaded and instantiated in that order.
class LayoutTest : public ui_test::UiFixture {};

// Compares x and y and ignores z, because the expected corners are plain screen positions. The
// tolerance of a thousandth of a pixel absorbs float rounding from the scale and anchor
// arithmetic.
void ExpectNear(const Vector3& got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(LayoutTest, WorldCornersFollowAnchorsPivotAndSizeOnTwoScreens) {
    // Anchors are fractions of the parent's rectangle. Where the two anchors coincide on an axis,
    // size is the plain extent; where they differ, size is added to the span between them, so a
    // negative size leaves margins. The bar, for example, spans 1080 units and has size -100,
    // giving a width of 980, from 50 to 1030.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        bool inPanel;  // a child of the stretched panel instead of the canvas
        // Bottom-left and top-right in screen pixels on 1080x1920 (scale 1,
        // canvas 1080x1920) and on 540x1200 (scale 0.5, canvas 1080x2400).
        Vector2 aMin, aMax, bMin, bMax;
    };
    // Each row can be worked by hand. For the top-right corner the anchor is (1080, 1920), the
    // position moves the pivot to (1070, 1900), and the size of 100x50 reaches back to (970,
    // 1850). On the second screen the canvas is 2400 high, so the pivot lies at (1070, 2380), and
    // scale 0.5 turns that into (535, 1190).
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         false,
         {440, 910},
         {640, 1010},
         {220, 575},
         {320, 625}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         false,
         {10, 20},
         {110, 70},
         {5, 10},
         {55, 35}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         false,
         {970, 1850},
         {1070, 1900},
         {485, 1165},
         {535, 1190}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         false,
         {20, 20},
         {1060, 1900},
         {10, 10},
         {530, 1190}},
        {"bar along the bottom",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 30},
         {-100, 200},
         false,
         {50, 30},
         {1030, 230},
         {25, 15},
         {515, 115}},
        {"pivot bottom-right at the centre",
         {.5f, .5f},
         {.5f, .5f},
         {1, 0},
         {0, 0},
         {100, 100},
         false,
         {440, 960},
         {540, 1060},
         {220, 600},
         {270, 650}},
        {"top-left of the panel",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {50, 50},
         true,
         {25, 1845},
         {75, 1895},
         {12.5f, 1162.5f},
         {37.5f, 1187.5f}},
    };
    Canvas* canvas = MakeCanvas();
    // Same rectangle as the stretched row, from (20, 20) to (1060, 1900) on the first screen. Its
    // child is therefore anchored at (20, 1900), and the offset (5, -5) puts the child's top-left
    // corner at (25, 1895).
    RectTransform* panel =
        MakeRect(*canvas, "panel", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40});
    std::vector<RectTransform*> rects;
    // Keeps rects in the order of cases, as the checks below pair them by index. The cast gives
    // both arms of the conditional the common type Component&, since a panel and a canvas are
    // different classes.
    for (const Case& c : cases)
        rects.push_back(MakeRect(c.inPanel ? static_cast<Component&>(*panel) : *canvas, c.name,
                                 c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size));

    // The same rectangles are laid out on both screens, so the second pass also shows that a
    // resize alone, with no rectangle touched, makes layout run again. The frame has to come after
    // Resize() and before the corners are read.
    for (int screen = 0; screen < 2; ++screen) {
        if (screen == 0) Resize(1080, 1920);
        if (screen == 1) Resize(540, 1200);
        engine.Frame();
        for (size_t i = 0; i < rects.size(); ++i) {
            const Case& c = cases[i];
            // The corners run clockwise from the bottom-left: 0 is bottom-left, 1 top-left, 2
            // top-right.
            Vector3 corners[4];
            rects[i]->GetWorldCorners(corners);
            const std::string what =
                std::string(c.name) + (screen ? " on 540x1200" : " on 1080x1920");
            ExpectNear(corners[0], screen ? c.bMin : c.aMin, what + ", bottom-left");
            // The table holds two opposite corners, so the top-left is put together from the
            // minimum x and the maximum y. Checking it catches a wrong corner order that the other
            // two would miss.
            ExpectNear(corners[1],
                       screen ? Vector2(c.bMin.x, c.bMax.y) : Vector2(c.aMin.x, c.aMax.y),
                       what + ", top-left");
            ExpectNear(corners[2], screen ? c.bMax : c.aMax, what + ", top-right");
        }
    }
}

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrABlendOfBoth) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // The blend is geometric, not an average of the two ratios. At 1080x2400 the width ratio is 1
    // and the height ratio 1.25, so match 0.5 gives the square root of 1.25, 1.118034, where an
    // average would give 1.125. At 2160x1920 the ratios 2 and 1 give the square root of 2 in the
    // same way.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f},
        {{1080, 2400}, 0.5f, 1.118034f},
        {{2160, 1920}, 0.5f, 1.414214f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ComputeScaleFactor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // Expanding fits the whole reference on the screen: the width on a tall
    // phone, the height once it is turned sideways.
    canvas->SetScreenMatch(CanvasScreenMatch::Expand);
    // Expand takes the smaller of the two ratios. 1170x2532 gives 1170/1080 = 1.083 against
    // 2532/1920 = 1.319, so width decides; 1536x2048 gives 1.422 against 1.067, so height does.
    // The canvas still has match 0.5 from the loop above, and these results show that it plays no
    // part in this mode.
    for (const Case& c : {Case{{1170, 2532}, 0, 1.083333f}, Case{{2532, 1170}, 0, 0.609375f},
                          Case{{1280, 720}, 0, 0.375f}, Case{{1536, 2048}, 0, 1.066667f}})
        EXPECT_NEAR(canvas->ComputeScaleFactor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " expanding";
    // With a constant scale the screen size drops out: 540x960 would give 0.5 when scaled to the
    // reference, but the factor set here comes back unchanged.
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(2);
    EXPECT_EQ(canvas->ComputeScaleFactor({540, 960}), 2);
}

TEST_F(LayoutTest, LayoutIsRecomputedOnlyWhenSomethingChanged) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(*canvas, "panel", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectTransform* child = MakeRect(*panel, "child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    engine.Frame();
    // Versions are sampled after the first frame, because that frame does the initial layout and
    // would count as a change.
    const uint32_t panelVersion = panel->Version(), childVersion = child->Version();
    for (int i = 0; i < 3; ++i)
        engine.Frame();
    EXPECT_EQ(panel->Version(), panelVersion);
    EXPECT_EQ(child->Version(), childVersion);

    // The panel shrinks: the child, pinned to its top-right corner, follows.
    panel->SetSizeDelta({-100, -100});
    engine.Frame();
    // Nothing was set on the child itself, so its higher version shows that a change in the
    // parent's rectangle is passed down.
    EXPECT_GT(child->Version(), childVersion);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 540 - 25, 1e-3f);  // 50 units in from the right, at scale 0.5
    EXPECT_NEAR(corners[2].y, 960 - 25, 1e-3f);

    // Re-parented to the canvas root: laid out against the canvas at once.
    child->GetTransform().SetParent(&canvas->GetTransform(), false);
    // No frame runs between the new parent and this read, so the corners must not come from the
    // layout made under the panel. The child keeps its anchors, pivot and zero position, which now
    // put its top-right corner at that of the screen.
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 540, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960, 1e-3f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    // Anchored to the canvas's bottom-left corner, so its anchored position is simply its pivot in
    // canvas units. At scale 0.5 it starts at world position (50, 50).
    RectTransform* coin =
        MakeRect(*canvas, "coin", {0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {50, 50});
    engine.Frame();
    // A flight tweens the world position; the anchored position follows, and
    // later layout keeps the new place instead of snapping back.
    coin->GetTransform().SetPosition({270, 480, 0});
    // World (270, 480) divided by the scale of 0.5 gives (540, 960) in canvas units.
    EXPECT_NEAR(coin->AnchoredPosition().x, 540, 1e-3f);
    EXPECT_NEAR(coin->AnchoredPosition().y, 960, 1e-3f);
    engine.Frame();
    // Had the move not been taken over into the anchored position, this frame would put the coin
    // back at x 50.
    EXPECT_NEAR(coin->GetTransform().Position().x, 270, 1e-3f);
    coin->SetAnchoredPosition({0, 0});
    engine.Frame();
    EXPECT_NEAR(coin->GetTransform().Position().x, 0, 1e-3f);
}

// The holder ends up at (3, 2, 5) with scale 0.01, so the 200x100 root covers 2x1 world units
// around that point: x from 2 to 4, y from 1.5 to 2.5. The bar fills the width along the bottom
// and is 20 units high, or 0.2 in the world, so its top is at 1.7.
TEST_F(LayoutTest, WorldCanvasPlacesALabelAboveACharacter) {
    GameObject* enemy = scene.CreateObject("enemy");
    enemy->GetTransform().SetPosition({3, 0, 5});
    GameObject* holder = scene.CreateObject("indicator", &enemy->GetTransform());
    holder->GetTransform().SetLocalPosition({0, 2, 0});
    holder->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform* root = holder->AddComponent<RectTransform>();
    root->SetSizeDelta({200, 100});
    // In world space the canvas keeps the size set on its RectTransform and the scale of its
    // holder; fitting it to the screen would lose both and the corners below would not hold.
    holder->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    RectTransform* bar = MakeRect(*root, "bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 20});
    engine.Frame();
    Vector3 corners[4];
    bar->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 2, 1e-4f);
    EXPECT_NEAR(corners[0].y, 1.5f, 1e-4f);
    EXPECT_NEAR(corners[0].z, 5, 1e-4f);
    EXPECT_NEAR(corners[2].x, 4, 1e-4f);
    EXPECT_NEAR(corners[2].y, 1.7f, 1e-4f);
}

TEST_F(LayoutTest, CopiedTemplateTreeKeepsItsRectTransformsAndReferences) {
    // Registration comes before loading and instantiating so that the type names in the JSON can
    // be matched to components. The test further down registers into the same global registry, so
    // repeated calls must be harmless.
    RegisterUiComponents(ComponentRegistry::Global());
    testsupport::TempDir dir;
    AssetDatabase db;
    db.SetRoot(dir.Path());
    testsupport::WriteFile(dir.Path() / "menu.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "m_SortingOrder": 3}]},
        {"id": 2, "parent": 1, "name": "Button", "components": [
            {"type": "RectTransform", "m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1],
             "m_Pivot": [0.5, 1], "m_AnchoredPosition": [0, -40], "m_SizeDelta": [-80, 120]},
            {"type": "Image", "m_Color": [0.2, 0.6, 1, 1]},
            {"type": "Button", "m_TargetGraphic": 2, "m_Interactable": false}]},
        {"id": 3, "parent": 1, "name": "Volume", "components": [
            {"type": "RectTransform"}, {"type": "Slider", "m_FillRect": 4, "m_Value": 0.25}]},
        {"id": 4, "parent": 3, "name": "Fill", "components": [{"type": "RectTransform"}]}]})");
    auto menu = db.Load<TemplateAsset>("menu.json");
    ASSERT_TRUE(menu);
    // Two copies come from one asset so that a reference leading into the other copy, or back to
    // the template, shows up in the pointer comparison below.
    GameObject* a = menu->Instantiate(scene);
    GameObject* b = menu->Instantiate(scene);
    engine.Frame();
    for (GameObject* copy : {a, b}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<Canvas>()->SortingOrder(), 3);
        GameObject& button = copy->GetTransform().Find("Button")->GetGameObject();
        RectTransform* rt = button.GetComponent<RectTransform>();
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->AnchorMin(), Vector2(0, 1));
        EXPECT_EQ(rt->AnchorMax(), Vector2(1, 1));
        EXPECT_EQ(rt->Pivot(), Vector2(0.5f, 1));
        EXPECT_EQ(rt->AnchoredPosition(), Vector2(0, -40));
        EXPECT_EQ(rt->SizeDelta(), Vector2(-80, 120));
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // The button spans the canvas width less 80 units, so its left edge is at 40, and its top
        // is 40 below 1920, at 1880. Scale 0.5 turns that into (20, 940).
        ExpectNear(corners[1], {20, 940}, "the copy's button, top-left");
        Button* btn = button.GetComponent<Button>();
        // The JSON names the target by object id, here the button's own object. In each copy it
        // must resolve to the Image on that copy's object.
        EXPECT_EQ(btn->TargetGraphic(), button.GetComponent<Image>());
        EXPECT_FALSE(btn->Interactable());
        Slider* slider =
            copy->GetTransform().Find("Volume")->GetGameObject().GetComponent<Slider>();
        RectTransform* fill =
            copy->GetTransform().Find("Volume/Fill")->GetGameObject().GetComponent<RectTransform>();
        EXPECT_EQ(slider->Value(), 0.25f);
        // The JSON gives the fill no anchors, so this value can come only from the slider driving
        // the rectangle that m_FillRect refers to.
        EXPECT_EQ(fill->AnchorMax().x, 0.25f);  // the fill shows the value
    }
}

}  // namespace

namespace {

TEST_F(LayoutTest, OutOfRangeAuthoredValuesAreReportedAndReplaced) {
    RegisterUiComponents(ComponentRegistry::Global());
    testsupport::TempDir dir;
    AssetDatabase db;
    db.SetRoot(dir.Path());
    testsupport::WriteFile(dir.Path() / "bad.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "m_RenderMode": 7}]},
        {"id": 2, "parent": 1, "name": "Bar", "components": [
            {"type": "RectTransform"}, {"type": "Image", "m_Type": 5, "m_FillOrigin": -2}]},
        {"id": 3, "parent": 1, "name": "Caption", "components": [
            {"type": "RectTransform"}, {"type": "Text", "m_Text": "Level 1", "m_FontSize": -4,
                                        "m_Alignment": 42}]},
        {"id": 4, "parent": 1, "name": "Volume", "components": [
            {"type": "RectTransform"}, {"type": "Slider", "m_Direction": 9}]}]})");
    auto bad = db.Load<TemplateAsset>("bad.json");
    ASSERT_TRUE(bad);
    // Capturing starts after the load, so the count below covers what Instantiate() and the
    // following frame report.
    LogCapture log;
    GameObject* copy = bad->Instantiate(scene);
    engine.Frame();
    struct Case {
        const char* object;
        const char* field;
    };
    const Case cases[] = {{"'Canvas'", "m_RenderMode is 7"},  {"'Bar'", "m_Type is 5"},
                          {"'Bar'", "m_FillOrigin is -2"},    {"'Caption'", "m_FontSize is -4"},
                          {"'Caption'", "m_Alignment is 42"}, {"'Volume'", "m_Direction is 9"}};
    const auto errors = log.Texts(LogLevel::Error);
    // The exact count rules out a value being reported twice, for instance once on creation and
    // again in the frame, as well as any unrelated error.
    EXPECT_EQ(errors.size(), std::size(cases));
    // Object name and field must occur in the same line. Two rows share an object, so finding the
    // name alone would not show that both of its fields were reported.
    for (const Case& c : cases) {
        bool found = false;
        for (const auto& e : errors)
            found = found ||
                    (e.find(c.object) != std::string::npos && e.find(c.field) != std::string::npos);
        EXPECT_TRUE(found) << c.object << " " << c.field;
    }
    // Replaced by usable values: the canvas covers the screen and the text draws.
    EXPECT_TRUE(copy->GetComponent<Canvas>()->IsScreenSpace());
    Text* caption = copy->GetTransform().Find("Caption")->GetGameObject().GetComponent<Text>();
    // A font size of -4 is replaced by 36, not clamped to the nearest allowed size.
    EXPECT_EQ(caption->FontSize(), 36);
    EXPECT_FALSE(caption->Indices().empty());
}

}  // namespace
