// Texts: measurement, wrapping and truncation, atlases shared per font and
// size, and a missing font.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

class TextTest : public ui_test::UiFixture {
  protected:
    TextTest() : UiFixture(1080, 1920) { canvas = MakeCanvas(); }
    Text* MakeText(const std::string& s, int size, Vector2 rect = {2000, 400}) {
        RectTransform* rt =
            MakeRect(*canvas, "text", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, rect);
        Text* t = rt->GetGameObject().AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, MeasuredWidthGrowsWithLengthAndFontSize) {
    struct Case {
        const char* text;
        int size;
    };
    // Each case is wider than the one before.
    const Case wider[] = {{"Level 1", 24},   {"Level 10", 24},
                          {"Level 100", 24}, {"Level 100", 36},
                          {"Level 100", 72}, {"Level 100 \xE2\x82\xAC caf\xC3\xA9", 72}};
    float last = 0;
    for (const Case& c : wider) {
        const float w = MakeText(c.text, c.size)->PreferredWidth();
        EXPECT_GT(w, last) << c.text << " at " << c.size;
        last = w;
    }
    // Twice the size is about twice as wide (glyphs are baked per size).
    const float w36 = MakeText("Tap to start", 36)->PreferredWidth();
    const float w72 = MakeText("Tap to start", 72)->PreferredWidth();
    EXPECT_NEAR(w72 / w36, 2.0f, 0.1f);
    // Malformed UTF-8 and characters the atlas lacks measure, never crash.
    EXPECT_GT(MakeText("bad \xC3 \xFF \xE4\xB8\xAD end", 36)->PreferredWidth(), 0);
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndTruncatesAtTheBottom) {
    const std::string s = "Drag to aim and release to launch the hero";
    Text* wrapped = MakeText(s, 36, {300, 1000});
    EXPECT_GT(wrapped->LineCount(), 2);
    EXPECT_LE(wrapped->PreferredWidth(), 2000);
    Text* one = MakeText(s, 36, {300, 1000});
    one->SetHorizontalOverflow(HorizontalWrap::Overflow);
    EXPECT_EQ(one->LineCount(), 1);
    Text* cut = MakeText(s, 36, {300, 50});  // room for a single line
    engine.Frame();
    ASSERT_GT(wrapped->Indices().size(), 0u);
    EXPECT_LT(cut->Indices().size(), wrapped->Indices().size());
    EXPECT_GT(cut->Indices().size(), 0u);
    // Every glyph quad of the cut text lies inside its rectangle.
    Vector3 corners[4];
    cut->Rect().GetWorldCorners(corners);
    EXPECT_GE(cut->Bounds().min.y, corners[0].y - 0.5f);
}

TEST_F(TextTest, GlyphsAreBakedOncePerFontAndShownSize) {
    Text* a = MakeText("Level 1", 36);
    Text* b = MakeText("Money 250", 36);
    Text* big = MakeText("Level 1", 60);
    engine.Frame();
    EXPECT_TRUE(a->Texture());
    EXPECT_EQ(a->Texture(), b->Texture());
    EXPECT_NE(a->Texture(), big->Texture());
    const TextureInfo info = renderer.Textures().Info(a->Texture());
    EXPECT_EQ(info.format, TextureFormat::R8);
    EXPECT_EQ(a->Shader(), DrawShader::Text);
    // On a half-size screen the same text is baked at half the pixels.
    FontAtlas* full = ui.Fonts().Get("", false, 36);
    Resize(540, 960);
    engine.Frame();
    EXPECT_NE(a->Texture(), full->Texture());
    EXPECT_EQ(a->Texture(), ui.Fonts().Get("", false, 18)->Texture());
}

TEST_F(TextTest, AFontInTheResourcesFolderIsUsedByItsPath) {
    std::string why;
    const auto system = FontCache::Resolve("", true, &why);
    ASSERT_TRUE(system) << why;
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "fonts");
    std::filesystem::copy_file(*system, dir.Path() / "fonts/Title.ttf");
    AssetDatabase& db = AssetDatabase::Global();
    const std::filesystem::path oldRoot = db.Root();
    db.SetRoot(dir.Path());
    LogCapture log;
    Text* title = MakeText("Level 1", 36);
    title->SetFont("fonts/Title.ttf");
    Text* regular = MakeText("Level 1", 36);
    engine.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The bold face is wider than the default regular one.
    EXPECT_GT(title->PreferredWidth(), regular->PreferredWidth());
    EXPECT_NE(title->Texture(), regular->Texture());
    db.SetRoot(oldRoot);
}

TEST_F(TextTest, AMissingFontIsOneErrorLineAndDrawsNothing) {
    LogCapture log;
    Text* a = MakeText("Level 1", 36);
    a->SetFont("fonts/missing.ttf");
    Text* b = MakeText("Level 2", 36);
    b->SetFont("fonts/missing.ttf");
    for (int i = 0; i < 3; ++i)
        engine.Frame();
    EXPECT_EQ(a->PreferredWidth(), 0);
    EXPECT_TRUE(a->Indices().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("fonts/missing.ttf"));
    // A bare name that no font folder has is reported the same way.
    Text* c = MakeText("x", 36);
    c->SetFont("NoSuchFace.ttf");
    engine.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("NoSuchFace.ttf"));
}

}  // namespace
