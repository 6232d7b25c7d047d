// Drawing: batches per canvas and texture, cached vertices that follow
// every change, fills and nine-slices, and world canvases.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cmath>

#include "platform/assets/asset_database.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_tweens.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

class DrawingTest : public ui_test::UiFixture {
  protected:
    DrawingTest() : UiFixture(1080, 1920) {}
    // The draw list the interface produces for the current state.
    const DrawList& Draws() {
        renderer.Draws().Clear();
        ui.Draw();
        return renderer.Draws();
    }
    static float Area(const Graphic& g) {
        const auto& v = g.Vertices();
        const auto& idx = g.Indices();
        float area = 0;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                          c = v[idx[i + 2]].position;
            area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        return area;
    }
};

TEST_F(DrawingTest, OneBatchPerCanvasAndTextureWhereTheOrderAllows) {
    Canvas* canvas = MakeCanvas("HUD", 2);
    for (int i = 0; i < 5; ++i)
        MakeImage(*canvas, "left", {-400, float(i) * 150}, {100, 100});
    RectTransform* label =
        MakeRect(*canvas, "label", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, -600}, {400, 100});
    Text* text = label->GetGameObject().AddComponent<Text>();
    text->SetText("Level 1");
    text->SetAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < 5; ++i)
        MakeImage(*canvas, "right", {400, float(i) * 150}, {100, 100});
    // The images after the text overlap nothing of it: they join the first batch.
    const DrawList& d = Draws();
    ASSERT_EQ(d.Batches().size(), 2u);
    EXPECT_EQ(d.Batches()[0].key.space, DrawSpace::ScreenInterface);
    EXPECT_EQ(d.Batches()[0].key.order, 2);
    EXPECT_EQ(d.Batches()[0].indexCount, 10u * 6u);
    EXPECT_EQ(d.Batches()[1].key.shader, DrawShader::Text);

    // An image over the text must be drawn after it: a third batch.
    MakeImage(*canvas, "cover", {0, -600}, {100, 100});
    EXPECT_EQ(Draws().Batches().size(), 3u);
    // A second canvas has batches of its own, with its own order.
    Canvas* menu = MakeCanvas("Menu", 7);
    MakeImage(*menu, "panel", {0, 0}, {300, 300});
    const DrawList& both = Draws();
    ASSERT_EQ(both.Batches().size(), 4u);
    EXPECT_EQ(both.Batches()[3].key.order, 7);
    // Through a whole frame too (the null renderer counts what it was given).
    renderer.Draws().Clear();
    engine.Frame();
    EXPECT_EQ(renderer.LastBatchCount(), 4u);
}

TEST_F(DrawingTest, CachedVerticesFollowColourTintPlacementAndActivation) {
    Canvas* canvas = MakeCanvas();
    RectTransform* group =
        MakeRect(*canvas, "group", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
    Image* image = MakeImage(*group, "image", {0, 0}, {100, 100});
    Draws();
    EXPECT_EQ(image->Vertices()[0].position, Vector3(490, 910, 0));
    image->SetColor({1, 0, 0, 1});
    Draws();
    EXPECT_EQ(image->Vertices()[0].color, PackColor({1, 0, 0, 1}));
    image->SetTint({0.5f, 0.5f, 0.5f, 1});
    Draws();
    EXPECT_EQ(image->Vertices()[0].color, PackColor({0.5f, 0, 0, 1}));
    // Moving or scaling a parent's Transform moves the cached vertices.
    group->SetAnchoredPosition({100, 0});
    group->GetTransform().SetLocalScale({2, 2, 1});
    const DrawList& d = Draws();
    EXPECT_EQ(image->Vertices()[0].position, Vector3(540, 860, 0));
    EXPECT_EQ(d.Vertices()[0].position, Vector3(540, 860, 0));
    group->GetGameObject().SetActive(false);
    EXPECT_TRUE(Draws().Empty());
}

TEST_F(DrawingTest, FillAmountsCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 0.25f},
        {FillMethod::Horizontal, 1, true, 0.6f, 0.6f},
        {FillMethod::Vertical, 0, true, 0.5f, 0.5f},
        {FillMethod::Radial360, 0, true, 0.5f, 0.5f},
        {FillMethod::Radial360, 2, false, 0.125f, 0.125f},
        {FillMethod::Radial360, 3, true, 0.75f, 0.75f},
        // The sweep is by angle: 18 degrees past the bottom's middle add a
        // thin triangle, not a fifth of a quarter.
        {FillMethod::Radial360, 3, true, 0.8f, 0.790635f},
        {FillMethod::Radial360, 1, true, 1.0f, 1.0f},
        {FillMethod::Radial360, 0, true, 0.0f, 0.0f},
    };
    Canvas* canvas = MakeCanvas();
    Image* image =
        MakeImage(*canvas, "fill", {0, 0}, {200, 200});  // a square: radial share = angle share
    image->SetType(ImageType::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Draws();
        EXPECT_NEAR(Area(*image), 200 * 200 * c.share, 1.0f)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // Horizontal from the right keeps the right edge.
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    Draws();
    EXPECT_NEAR(image->Bounds().min.x, 590, 1e-3f);
    EXPECT_NEAR(image->Bounds().max.x, 640, 1e-3f);
}

TEST_F(DrawingTest, NineSliceKeepsItsCornersAtAnySize) {
    testsupport::TempDir dir;
    AssetDatabase& db = AssetDatabase::Global();
    const std::filesystem::path oldRoot = db.Root();
    db.SetRoot(dir.Path());
    RegisterSpriteAsset(db);
    std::vector<uint8_t> pixels(32 * 32 * 4, 255);
    ASSERT_TRUE(stbi_write_png((dir.Path() / "panel.png").string().c_str(), 32, 32, 4,
                               pixels.data(), 32 * 4));
    testsupport::WriteFile(dir.Path() / "panel.json",
                           R"({"type": "Sprite", "texture": "panel.png", "border": [8, 8, 8, 8]})");
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage(*canvas, "panel", {0, 0}, {300, 100});
    panel->SetSprite(AssetRef<Sprite>("panel.json"));
    panel->SetType(ImageType::Sliced);
    Draws();
    ASSERT_EQ(panel->Indices().size(), 9u * 6u);
    // The bottom-left corner quad: 8 pixels of the sprite, 8 units on screen.
    const auto& v = panel->Vertices();
    EXPECT_EQ(v[0].position, Vector3(390, 910, 0));
    EXPECT_EQ(v[2].position, Vector3(398, 918, 0));
    EXPECT_NEAR(v[2].uv.x, 0.25f, 1e-6f);
    EXPECT_TRUE(panel->Texture());
    // Smaller than its borders: the borders shrink, nothing turns inside out.
    panel->Rect().SetSizeDelta({10, 10});
    Draws();
    EXPECT_NEAR(Area(*panel), 100, 1e-3f);

    // A simple image keeping the square sprite's aspect in a wide rectangle:
    // a centred square as tall as the rectangle.
    Image* icon = MakeImage(*canvas, "icon", {0, 300}, {300, 100});
    icon->SetSprite(AssetRef<Sprite>("panel.json"));
    icon->SetPreserveAspect(true);
    Draws();
    EXPECT_NEAR(icon->Bounds().min.x, 490, 1e-3f);
    EXPECT_NEAR(icon->Bounds().max.x, 590, 1e-3f);
    EXPECT_NEAR(icon->Bounds().max.y - icon->Bounds().min.y, 100, 1e-3f);
    db.SetRoot(oldRoot);
}

TEST_F(DrawingTest, WorldCanvasDrawsIntoTheWorldInterface) {
    GameObject* holder = scene.CreateObject("indicator");
    holder->GetTransform().SetPosition({0, 2, 0});
    holder->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    holder->AddComponent<RectTransform>()->SetSizeDelta({100, 20});
    holder->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    Image* bar = MakeImage(*holder->GetComponent<Canvas>(), "bar", {0, 0}, {100, 20});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    const DrawList& d = Draws();
    ASSERT_EQ(d.Batches().size(), 1u);
    EXPECT_EQ(d.Batches()[0].key.space, DrawSpace::WorldInterface);
    EXPECT_NEAR(bar->Bounds().min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(bar->Bounds().max.x, 0.0f, 1e-5f);
    EXPECT_NEAR(d.Vertices()[0].position.y, 1.9f, 1e-5f);
}

TEST_F(DrawingTest, TweenShortcutsDriveRectanglesAndGraphics) {
    TweenManager tweens(&engine);
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(*canvas, "coin", {0, 0}, {100, 100});
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0);
    RectTransform& rt = image->Rect();
    TweenAnchorPos(tweens, rt, {200, 100}, 0.5f);
    TweenSize(tweens, rt, {50, 50}, 0.5f);
    TweenScale(tweens, rt, {2, 2, 2}, 0.5f);
    TweenColor(tweens, *image, {0, 1, 0, 1}, 0.5f);
    TweenFillAmount(tweens, *image, 1, 0.5f);
    Text* label = MakeRect(*canvas, "label", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50})
                      ->GetGameObject()
                      .AddComponent<Text>();
    TweenAlpha(tweens, *label, 0, 0.5f);
    for (int i = 0; i < 40; ++i)
        engine.Frame();
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(200, 100));
    EXPECT_EQ(rt.SizeDelta(), Vector2(50, 50));
    EXPECT_EQ(rt.GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_EQ(label->Alpha(), 0);
    // Killing by the image stops its tweens only.
    TweenFillAmount(tweens, *image, 0, 1);
    TweenAnchorPos(tweens, rt, {0, 0}, 1);
    EXPECT_EQ(tweens.KillTarget(*image), 1);
    EXPECT_EQ(tweens.KillTarget(rt), 1);
    // A tween whose image is destroyed dies with it.
    TweenFillAmount(tweens, *image, 0, 1);
    scene.DestroyImmediate(&image->GetGameObject());
    engine.Frame();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
