// `arcblade --preview FILE.png`, offscreen: one image with every shipped
// level (read from the level list), each drawn from above and through its
// opening camera, side by side, four levels to a row.

#include <gtest/gtest.h>
#include <stb_image.h>

#include "framework/config/game_config.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"

namespace {

TEST(LevelPreview, OneSheetShowsEveryLevelFromAboveAndThroughItsOpeningCamera) {
    windowtest::UseOffscreenVideo();
    testsupport::UseShippedGame();
    const int levels = 1 + int(QuillfenSDK::GameConfig::Instance()->Levels.Levels.size());
    testsupport::TempDir data, out;
    const auto sheet = out.Path() / "levels.png";
    const testsupport::ProgramRun run = testsupport::RunProgram(
        ARCBLADE_EXE,
        {"--preview", sheet.string(), "--data-dir", data.Str(), "--log-level", "warning"});
    ASSERT_EQ(run.status, 0) << run.err;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(sheet.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no image at " << sheet;
    // Half-size pictures of a 540 x 960 window, 8 px apart, 16 px around each pair.
    const int columns = std::min(levels, 4), rows = (levels + 3) / 4;
    EXPECT_EQ(width, columns * (2 * 270 + 8) + (columns + 1) * 16);
    EXPECT_EQ(height, rows * 480 + (rows + 1) * 16);
    // Every picture is drawn: its middle is not the sheet's background.
    for (int i = 0; i < levels; ++i) {
        for (int side : {0, 1}) {
            const int x = 16 + (i % 4) * (548 + 16) + side * (270 + 8) + 135;
            const int y = 16 + (i / 4) * (480 + 16) + 240;
            const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
            EXPECT_FALSE(p[0] == 40 && p[1] == 40 && p[2] == 40)
                << "level " << i << (side ? " opening view" : " top view") << " is empty";
        }
    }
    stbi_image_free(pixels);
}

}  // namespace
