// What a canvas keeps from one frame to the next (the objects of its tree,
// their matrices, each graphic's geometry, whether it is nested) and every
// change that must make it look again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

// Draws small canvases again and again, changing one thing between draws, and checks that
// geometry, draw order and the list of root canvases match the new state instead of what was kept.
// Draws() is the step that brings them up to date: it empties the renderer's list and runs
// ui.Draw() without a full engine frame. Tests therefore draw once to get something kept, make a
// change, draw again and then read. Bounds are compared in screen pixels for the screen canvases
// and in world units for the world canvas.
class RedrawTest : public ui_test::UiFixture {
  protected:
    RedrawTest() : UiFixture(1080, 1920) {}  // canvas units are screen pixels
    // Clearing first makes the list hold this draw alone, so vertex counts do not add up over
    // calls. The returned reference is to the renderer's own list, which the next call empties and
    // refills.
    const DrawList& Draws() {
        renderer.Draws().Clear();
        ui.Draw();
        return renderer.Draws();
    }
    static Vector2 Min(const Graphic& g) { return g.Bounds().min; }
    static Vector2 Max(const Graphic& g) { return g.Bounds().max; }
    // Tells whether the canvas is drawn in its own right and not by one above it. The tests call
    // Draws() before asking, so that the list reflects the latest parents.
    bool IsSortedRoot(Canvas* c) {
        for (Canvas* s : ui.SortedCanvases())
            if (s == c) return true;
        return false;
    }
};

TEST_F(RedrawTest, KeptGeometryFollowsEveryChangeMadeAfterItWasKept) {
    Canvas* canvas = MakeCanvas();
    RectTransform* group =
        MakeRect(*canvas, "group", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
    Image* image = MakeImage(*group, "image", {0, 0}, {100, 100});
    RectTransform* rect = image->GetComponent<RectTransform>();
    Text* text =
        MakeRect(*canvas, "label", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, -400}, {600, 100})
            ->GetGameObject()
            .AddComponent<Text>();
    text->SetText("ab");

    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    // Steps build on each other and their order matters: later figures assume the size, position
    // and rotation set by earlier ones.
    const Step steps[] = {
        {"the rectangle grows",
         [&] {
             rect->SetSizeDelta({300, 100});
         },
         [&] {
             // The image is centred on the screen at (540, 960), so a size of 300x100 reaches 150
             // to each side and 50 up and down.
             EXPECT_EQ(Min(*image), Vector2(390, 910));
             EXPECT_EQ(Max(*image), Vector2(690, 1010));
         }},
        {"the parent rectangle moves",
         [&] {
             group->SetAnchoredPosition({100, 50});
         },
         [&] { EXPECT_EQ(Min(*image), Vector2(490, 960)); }},
        {"the parent Transform turns",
         [&] { group->GetTransform().SetLocalRotation(math::Euler(0, 0, 90)); },
         [&] {
             // The image's centre is at (640, 1010) after the move. A quarter turn makes its
             // height of 100 the horizontal extent, so x runs from 590 to 690.
             EXPECT_NEAR(Min(*image).x, 590, 1e-3f);
             EXPECT_NEAR(Max(*image).x, 690, 1e-3f);
         }},
        {"the colour changes",
         [&] {
             image->SetColor({0, 1, 0, 1});
         },
         [&] {
             EXPECT_EQ(image->Vertices()[0].color, PackColor({0, 1, 0, 1}));
         }},
        {"the fill changes",
         [&] {
             image->SetType(ImageType::Filled);
             image->SetFillMethod(FillMethod::Horizontal);
             image->SetFillAmount(0.5f);
         },
         [&] {
             // Turned a quarter: the fill along the rectangle's x runs up the screen.
             EXPECT_NEAR(Max(*image).y - Min(*image).y, 150, 1e-3f);
         }},
        {"the text grows", [&] { text->SetText("abcd"); },
         [&] { EXPECT_EQ(text->Vertices().size(), 16u); }},
        {"nothing changes", [] {},
         [&] {
             // Drawing again with no change must give the same result, neither dropping the kept
             // geometry nor adding to it.
             EXPECT_NEAR(Max(*image).y - Min(*image).y, 150, 1e-3f);
             EXPECT_EQ(text->Vertices().size(), 16u);
         }},
    };
    // This first draw gives the graphics geometry to keep. Without it the first step would test an
    // initial build, not an update. Each glyph is a quad of four vertices, so "ab" has 8 and
    // "abcd" 16.
    Draws();
    EXPECT_EQ(text->Vertices().size(), 8u);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const DrawList& d = Draws();
        step.check();
        // What reaches the draw list is what the graphics hold.
        EXPECT_EQ(d.Vertices().size(), image->Vertices().size() + text->Vertices().size());
    }
}

// Only the holder above the canvas moves; nothing inside the canvas is touched. At scale 0.01 the
// 100-unit fill is one world unit wide, so its left edge is half a unit left of the holder and its
// bottom is at 2 - 0.5 = 1.5. The repeated 1.0 covers a frame without movement between two with
// it.
TEST_F(RedrawTest, AWorldCanvasFollowsItsHolderEveryFrame) {
    GameObject* holder = scene.CreateObject("enemy");
    GameObject* dial = scene.CreateObject("dial", &holder->GetTransform());
    dial->GetTransform().SetLocalPosition({0, 2, 0});
    dial->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    dial->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    Canvas* canvas = dial->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    Image* fill = MakeImage(*canvas, "fill", {0, 0}, {100, 100});
    for (float x : {0.0f, 1.0f, 1.0f, 3.5f}) {
        holder->GetTransform().SetPosition({x, 0, 0});
        Draws();
        EXPECT_NEAR(Min(*fill).x, x - 0.5f, 1e-5f) << x;
        EXPECT_NEAR(Min(*fill).y, 1.5f, 1e-5f) << x;
    }
}

TEST_F(RedrawTest, ACanvasMovedBelowAnotherIsDrawnByItUntilMovedOut) {
    Canvas* outer = MakeCanvas("outer");
    Canvas* inner = MakeCanvas("inner");
    Image* image = MakeImage(*inner, "image", {0, 0}, {100, 100});
    Draws();
    ASSERT_TRUE(IsSortedRoot(inner));

    inner->GetTransform().SetParent(&outer->GetTransform(), false);
    Draws();
    EXPECT_FALSE(IsSortedRoot(inner));
    // Asserted, not merely expected, because the next line indexes the first entry.
    ASSERT_EQ(outer->DrawOrder().size(), 1u);
    EXPECT_EQ(outer->DrawOrder()[0], image);

    inner->GetTransform().SetParent(nullptr);
    Draws();
    EXPECT_TRUE(IsSortedRoot(inner));
    EXPECT_TRUE(outer->DrawOrder().empty());

    // A canvas added above, or taken away again, counts the same as a move.
    GameObject* panel = scene.CreateObject("panel");
    panel->AddComponent<RectTransform>();
    // A parent without a Canvas does not make the inner one nested, so it stays a root here.
    inner->GetTransform().SetParent(&panel->GetTransform(), false);
    Draws();
    EXPECT_TRUE(IsSortedRoot(inner));
    // The inner canvas keeps its parent and only that parent's components change, so watching for
    // new parents alone would miss this.
    Canvas* added = panel->AddComponent<Canvas>();
    Draws();
    EXPECT_FALSE(IsSortedRoot(inner));
    scene.DestroyImmediate(added);
    Draws();
    EXPECT_TRUE(IsSortedRoot(inner));
}

TEST_F(RedrawTest, AnObjectSwitchedBackOnShowsWhatMovedWhileItWasOff) {
    Canvas* canvas = MakeCanvas();
    RectTransform* group =
        MakeRect(*canvas, "group", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
    MakeImage(*group, "first", {0, 0}, {10, 10});
    Image* last = MakeImage(*group, "last", {0, 0}, {100, 100});
    Draws();
    // Runs once with the graphic itself off and once with its parent off. In both, the group is
    // scaled and a draw happens while the graphic is hidden, so that draw must not use up the
    // change before the graphic is back.
    for (GameObject* off : {&last->GetGameObject(), &group->GetGameObject()}) {
        SCOPED_TRACE(off->Name());
        off->SetActive(false);
        Draws();
        group->GetTransform().SetLocalScale({2, 2, 1});
        Draws();
        off->SetActive(true);
        Draws();
        // At scale 2 the 100-unit image covers 200 pixels around (540, 960), which puts its corner
        // at (440, 860). Back at scale 1 it is (490, 910).
        EXPECT_EQ(Min(*last), Vector2(440, 860));
        group->GetTransform().SetLocalScale({1, 1, 1});
        Draws();
        EXPECT_EQ(Min(*last), Vector2(490, 910));
    }
    // The canvas itself switched off and on, with its tree moved meanwhile.
    canvas->GetGameObject().SetActive(false);
    // No draw happens while the canvas is off, so the first one after it returns has to pick up
    // the move of 100 pixels: 490 becomes 590.
    group->SetAnchoredPosition({100, 0});
    canvas->GetGameObject().SetActive(true);
    Draws();
    EXPECT_EQ(Min(*last), Vector2(590, 910));
}

TEST_F(RedrawTest, AGraphicAddedOrDestroyedAfterTheTreeWasKeptIsFoundOrDropped) {
    Canvas* canvas = MakeCanvas();
    RectTransform* slot =
        MakeRect(*canvas, "slot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
    // Keeps a tree in which the slot has no graphic. The Image added next changes no parent and no
    // rectangle, so the new component itself must cause the tree to be searched again.
    Draws();
    EXPECT_TRUE(canvas->DrawOrder().empty());
    Image* image = slot->GetGameObject().AddComponent<Image>();
    Draws();
    ASSERT_EQ(canvas->DrawOrder().size(), 1u);
    EXPECT_EQ(canvas->DrawOrder()[0], image);
    EXPECT_EQ(Draws().Vertices().size(), 4u);
    // The image is gone at once, so the next draw must not reach it through a kept draw order.
    scene.DestroyImmediate(image);
    EXPECT_TRUE(Draws().Empty());
    EXPECT_TRUE(canvas->DrawOrder().empty());
}

}  // namespace
