// The real program in a window, offscreen: the screenshot it writes is what
// a player would see; bad window arguments and a missing GL are told.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <set>

#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

using windowtest::Describe;
using windowtest::Image;
using windowtest::Near;

class AppWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { windowtest::UseOffscreenVideo(); }

    testsupport::ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", data.Str(), "--log-level", "warning"});
        return testsupport::RunProgram(ARCBLADE_EXE, std::move(args));
    }
    Image Load(const std::filesystem::path& png) {
        Image img;
        int n = 0;
        uint8_t* p = stbi_load(png.string().c_str(), &img.width, &img.height, &n, 4);
        if (p) {
            img.rgba.assign(p, p + static_cast<size_t>(img.width * img.height * 4));
            stbi_image_free(p);
        }
        return img;
    }
    testsupport::TempDir data, out;
};

TEST_F(AppWindowTest, ScreenshotOfAKnownSceneHasTheBoxTheMarkerAndTheClearColour) {
    // Camera 5 units in front of a unit box, 60 degree view; a marker
    // sphere 1.2 above the box; clear colour green; fog off; unlit colours.
    std::filesystem::path shot = out.Path() / "shot.png";
    std::string resources = (testsupport::SourceDir() / "tests/platform/window/resources").string();
    auto run = Run({"--resources", resources, "--window", "320x240", "--frames", "3",
                    "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    Image img = Load(shot);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 240);
    EXPECT_TRUE(Near(img.At(160, 120), 0.9f, 0.2f, 0.1f)) << "box " << Describe(img.At(160, 120));
    EXPECT_TRUE(Near(img.At(0, 0), 0.1f, 0.6f, 0.3f)) << "corner " << Describe(img.At(0, 0));
    EXPECT_TRUE(Near(img.At(319, 239), 0.1f, 0.6f, 0.3f)) << Describe(img.At(319, 239));
    // Above the box means near the top of the image: rows are in order.
    // The marker's centre projects 0.416 of the half-height above the middle.
    EXPECT_TRUE(Near(img.At(160, 70), 0.1f, 0.2f, 0.9f)) << "marker " << Describe(img.At(160, 70));
    EXPECT_TRUE(Near(img.At(160, 170), 0.1f, 0.6f, 0.3f)) << "below " << Describe(img.At(160, 170));
}

TEST_F(AppWindowTest, ShippedSceneShowsALitLevel) {
    std::filesystem::path shot = out.Path() / "level.png";
    auto run = Run({"--frames", "10", "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    Image img = Load(shot);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    // Ground, walls, lit and shaded sides, shadows: many colours, not a
    // cleared screen.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const uint8_t* p = img.At(x, y);
            colours.insert(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
        }
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(AppWindowTest, BadWindowSizesAreBadArguments) {
    for (const char* size : {"big", "540", "540x", "x960", "10x10", "540x-3", "99999x960"}) {
        auto run = Run({"--window", size, "--frames", "1"});
        EXPECT_EQ(run.status, 2) << size;
        EXPECT_NE(run.err.find("--window"), std::string::npos) << run.err;
    }
}

TEST_F(AppWindowTest, NoGlContextExitsWithAHint) {
    // SDL's dummy driver has windows but no GL.
    const char* before = getenv("SDL_VIDEODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto run = Run({"--frames", "1"});
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("OpenGL"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << run.err;
}

}  // namespace
