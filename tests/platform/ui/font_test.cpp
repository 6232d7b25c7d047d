// Font files from authored data: damaged ones are refused before the
// TrueType reader touches them (this test links an instrumented copy of the
// reader, so the sanitizer build sees any read outside the file), and font
// paths follow the resources folder's rule.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/ui/font_check.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t BigEndian32(const Bytes& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}

// Where a table of the font lies (its directory entry's offset and length).
std::pair<size_t, size_t> TableOf(const Bytes& font, const char* tag) {
    const size_t tables = (size_t(font[4]) << 8) | font[5];
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        if (std::equal(tag, tag + 4, font.begin() + std::ptrdiff_t(entry)))
            return {BigEndian32(font, entry + 8), BigEndian32(font, entry + 12)};
    }
    return {0, 0};
}

void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

struct Damage {
    const char* name;
    Bytes (*make)(Bytes);
};

// Ways a font file gets damaged: cut, zeroed, overwritten, and a few
// single fields that send the reader outside the file or round in circles.
const Damage kDamages[] = {
    {"cut to 4 KiB", [](Bytes f) { return f.resize(4096), f; }},
    {"cut to 12 bytes", [](Bytes f) { return f.resize(12), f; }},
    {"cut in the glyphs", [](Bytes f) { return f.resize(f.size() * 3 / 5), f; }},
    {"zeroed", [](Bytes f) { return std::fill(f.begin(), f.end(), 0), f; }},
    {"zeroed after the directory",
     [](Bytes f) { return std::fill(f.begin() + 512, f.end(), 0), f; }},
    {"random bytes",
     [](Bytes f) {
         std::mt19937 rng(7);
         for (auto& b : f)
             b = uint8_t(rng());
         return f;
     }},
    {"random bytes after the directory",
     [](Bytes f) {
         std::mt19937 rng(11);
         for (size_t i = 400; i < f.size(); ++i)
             f[i] = uint8_t(rng());
         return f;
     }},
    {"a table count past the end", [](Bytes f) { return Put16(f, 4, 0xffff), f; }},
    {"glyph locations past the glyphs",
     [](Bytes f) {
         const auto [loca, length] = TableOf(f, "loca");
         for (size_t at = loca + length / 2; at + 4 <= loca + length; at += 4)
             Put16(f, at, 0xfff0);
         return f;
     }},
    {"a character map far outside",
     [](Bytes f) {
         const auto [cmap, length] = TableOf(f, "cmap");
         for (size_t at = cmap + 8; at + 4 <= cmap + 4 + 8 * size_t(f[cmap + 3]); at += 8)
             Put16(f, at, 0x7fff);
         return f;
     }},
    {"no horizontal metrics",
     [](Bytes f) { return Put16(f, TableOf(f, "hhea").first + 34, 0), f; }},
    {"a glyph count past the locations",
     [](Bytes f) { return Put16(f, TableOf(f, "maxp").first + 4, 0xffff), f; }},
};

class FontFileTest : public ui_test::UiFixture {
  protected:
    FontFileTest() {
        std::string why;
        const auto file = FontCache::Resolve("", false, &why);
        EXPECT_TRUE(file) << why;
        if (file) shipped = ReadFile(*file);
        std::filesystem::create_directories(dir.Path() / "fonts");
        oldRoot = db.Root();
        db.SetRoot(dir.Path());
        canvas = MakeCanvas();
    }
    ~FontFileTest() override { db.SetRoot(oldRoot); }

    Text* MakeText(const std::string& font) {
        RectTransform* rt =
            MakeRect(*canvas, "text", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {800, 200});
        Text* t = rt->GetGameObject().AddComponent<Text>();
        t->SetText("Level 1");
        t->SetFontSize(36);
        t->SetFont(font);
        return t;
    }

    Bytes shipped;
    testsupport::TempDir dir;
    AssetDatabase& db = AssetDatabase::Global();
    std::filesystem::path oldRoot;
    Canvas* canvas = nullptr;
};

TEST_F(FontFileTest, TheShippedFacesPassTheCheck) {
    ASSERT_FALSE(shipped.empty());
    const CodepointRange ascii[] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x20AC, 1}};
    for (bool bold : {false, true}) {
        std::string why;
        const auto file = FontCache::Resolve("", bold, &why);
        ASSERT_TRUE(file) << why;
        EXPECT_TRUE(CheckFont(ReadFile(*file), ascii, why)) << file->filename() << ": " << why;
    }
}

// The font fuzzer's seed: a tiny face with a composite glyph, which the
// shipped faces' common letters do not have.
TEST_F(FontFileTest, TheFuzzersTinyFaceBakes) {
    const char* source = std::getenv("ARCBLADE_SOURCE_DIR");
    ASSERT_TRUE(source);
    const Bytes tiny = ReadFile(std::filesystem::path(source) / "fuzz/seeds/tiny.ttf");
    ASSERT_FALSE(tiny.empty());
    std::string why;
    const auto atlas = FontCache::BakeFromBytes(tiny, 24, why);
    ASSERT_TRUE(atlas) << why;
    EXPECT_GT(atlas->Find('B').advance, 0);
    EXPECT_GT(atlas->Find('A').x1, atlas->Find('A').x0);  // 'A' maps to the composite
}

// Faults the fuzzer found in the tiny face, each a single field changed:
// refused with the reason (without the check, the sanitizer build sees the
// reader step outside its buffer).
TEST_F(FontFileTest, WhatTheFuzzerFoundIsRefused) {
    const char* source = std::getenv("ARCBLADE_SOURCE_DIR");
    ASSERT_TRUE(source);
    const Bytes tiny = ReadFile(std::filesystem::path(source) / "fuzz/seeds/tiny.ttf");
    ASSERT_FALSE(tiny.empty());
    // Where glyph 2 (two contours, its last point off the curve) starts.
    const size_t glyph2 =
        TableOf(tiny, "glyf").first + BigEndian32(tiny, TableOf(tiny, "loca").first + 8);
    struct Find {
        const char* name;
        size_t at;
        uint16_t value;
        const char* reason;
    };
    const Find finds[] = {
        // Its first contour taken to the last point but one: the last
        // contour is that single off-curve point.
        {"a final contour of one point off the curve", glyph2 + 10, 6, "off the curve"},
        // A glyph box of 29 lines (seconds of baking into a huge atlas).
        {"a glyph many lines tall", glyph2 + 8, 0x7000, "lines tall"},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.name);
        Bytes font = tiny;
        Put16(font, f.at, f.value);
        std::string why;
        EXPECT_FALSE(FontCache::BakeFromBytes(font, 24, why));
        EXPECT_NE(why.find(f.reason), std::string::npos) << why;
    }
}

TEST_F(FontFileTest, ADamagedFontIsOneErrorLineAndItsTextsUseTheDefaultFace) {
    ASSERT_FALSE(shipped.empty());
    const float width = MakeText("")->PreferredWidth();
    ASSERT_GT(width, 0);
    int n = 0;
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        const std::string path = "fonts/Damaged" + std::to_string(n++) + ".ttf";
        WriteFile(dir.Path() / path, d.make(shipped));
        LogCapture log;
        Text* a = MakeText(path);
        Text* b = MakeText(path);
        engine.Frame();
        engine.Frame();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(path)) << "the line names the font";
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_EQ(a->PreferredWidth(), width);
        EXPECT_EQ(b->PreferredWidth(), width);
        EXPECT_FALSE(a->Indices().empty());
    }
}

TEST_F(FontFileTest, FontPathsStayInsideTheResourcesFolder) {
    std::string why;
    const auto system = FontCache::Resolve("", false, &why);
    ASSERT_TRUE(system) << why;
    // A real, readable font outside the folder: refused all the same.
    const std::filesystem::path outside =
        dir.Path().parent_path() / (dir.Path().filename().string() + "-outside.ttf");
    std::filesystem::copy_file(*system, outside, std::filesystem::copy_options::overwrite_existing);
    const std::string paths[] = {outside.string(), "../" + outside.filename().string(),
                                 "fonts/../../" + outside.filename().string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FontCache::Resolve(path, false, &why));
        LogCapture log;
        Text* t = MakeText(path);
        engine.Frame();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("resources folder"));
        EXPECT_EQ(t->PreferredWidth(), 0);
    }
    std::filesystem::remove(outside);
    // The engine's own face from the system's font folder is still found.
    EXPECT_TRUE(FontCache::Resolve("DejaVuSans.ttf", false, &why)) << why;
}

}  // namespace
