// The interface test scene drawn by the real program offscreen: the
// screenshot shows the nine-sliced panel, the picture, the button with its
// label and the corner badge where their rectangles put them.

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

using windowtest::Describe;
using windowtest::Near;

TEST(UiWindow, ScreenshotShowsThePanelButtonLabelAndPicture) {
    windowtest::UseOffscreenVideo();
    testsupport::TempDir data, out;
    const std::filesystem::path shot = out.Path() / "ui.png";
    const std::string resources =
        (testsupport::SourceDir() / "tests/platform/ui/resources").string();
    auto run = testsupport::RunProgram(
        ARCBLADE_EXE, {"--resources", resources, "--frames", "3", "--screenshot", shot.string(),
                       "--data-dir", data.Str(), "--log-level", "warning"});
    ASSERT_EQ(run.status, 0) << run.err;
    windowtest::Image img;
    int n = 0;
    uint8_t* p = stbi_load(shot.string().c_str(), &img.width, &img.height, &n, 4);
    ASSERT_NE(p, nullptr);
    img.rgba.assign(p, p + size_t(img.width) * size_t(img.height) * 4);
    stbi_image_free(p);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    // The canvas is 1080x1920 units at scale 0.5; rows count from the top.
    struct Probe {
        const char* what;
        int x, y;
        float r, g, b;
    };
    const Probe probes[] = {
        {"background", 270, 900, 0.1f, 0.1f, 0.2f},
        {"corner badge (top-left anchored)", 35, 35, 1, 0, 0},
        {"just outside the badge", 65, 35, 0.1f, 0.1f, 0.2f},
        {"panel", 90, 480, 0.9f, 0.9f, 0.9f},
        {"panel's edge, outside", 65, 480, 0.1f, 0.1f, 0.2f},
        // Nine-sliced sprites: rounded corners at any size.
        {"panel's rounded corner", 72, 232, 0.1f, 0.1f, 0.2f},
        {"panel just inside its corner's curve", 85, 245, 0.9f, 0.9f, 0.9f},
        {"button's rounded corner", 121, 556, 0.9f, 0.9f, 0.9f},
        {"picture", 270, 355, 0.1f, 0.8f, 0.2f},
        {"between picture and button", 270, 500, 0.9f, 0.9f, 0.9f},
        {"button, left of the label", 135, 605, 1, 0.5f, 0},
        {"button, right of the label", 405, 605, 1, 0.5f, 0},
    };
    for (const Probe& pr : probes)
        EXPECT_TRUE(Near(img.At(pr.x, pr.y), pr.r, pr.g, pr.b, 4))
            << pr.what << " at " << pr.x << "," << pr.y << ": " << Describe(img.At(pr.x, pr.y));

    // The label: dark blue glyphs inside the button, none outside it.
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (!Near(img.At(x, y), 0.1f, 0.1f, 0.5f, 12)) continue;
            const bool inButton = x >= 120 && x < 420 && y >= 555 && y < 655;
            (inButton ? inside : outside)++;
        }
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(outside, 0);
}

}  // namespace
