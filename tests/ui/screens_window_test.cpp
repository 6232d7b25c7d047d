// The screens as a player sees them, drawn by the real renderer offscreen at
// a small and a tall phone size: the welcome, in-game and level-completed
// screens each show their caption, texts and buttons inside the screen, with
// a margin from every edge, and buttons side by side do not overlap.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/window_mode.h"
#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"
#include "ui/menus/menu_manager.h"

namespace {

using QuillfenSDK::GameManager;

struct Box {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Pixels of one colour within a part of the image given in fractions of its
// size (x from the left, y from the top).
Box Find(const windowtest::Image& img, float r, float g, float b, int tolerance, float x0, float y0,
         float x1, float y1) {
    Box box;
    for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y)
        for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x)
            if (windowtest::Near(img.At(x, y), r, g, b, tolerance)) {
                ++box.count;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Seen (enough pixels for its size on this screen) and clear of the edges.
void ExpectInside(const windowtest::Image& img, const Box& box, int minCount, const char* what) {
    const float area = float(img.width) / 540.0f * float(img.width) / 540.0f;
    EXPECT_GT(box.count, int(float(minCount) * area)) << what << ": not drawn";
    if (box.count == 0) return;
    const int mx = img.width / 50, my = img.height / 80;
    EXPECT_GE(box.left, mx) << what << " touches the left edge";
    EXPECT_LE(box.right, img.width - mx) << what << " touches the right edge";
    EXPECT_GE(box.top, my) << what << " touches the top edge";
    EXPECT_LE(box.bottom, img.height - my) << what << " touches the bottom edge";
}

class ScreensWindowTest : public ::testing::Test {
  protected:
    // The shipped game in an offscreen window of the size; `drive` runs
    // after the launch; the screenshot is taken after `frames` more frames.
    windowtest::Image Shoot(int width, int height, const std::function<void()>& drive,
                            int frames = 30) {
        windowtest::UseOffscreenVideo();
        testsupport::UseShippedGame();
        std::string error;
        auto window = arcblade::WindowMode::Open(width, height, error);
        EXPECT_TRUE(window) << error;
        if (!window) return {};
        arcblade::GameSessionOptions options;
        options.dataFolder = data.Path();
        window->Configure(options);
        windowtest::Image img;
        {
            arcblade::GameSession game(std::move(options));
            EXPECT_TRUE(game.LoadMainScene());
            window->Attach(game);
            game.Engine().Run(10);
            if (drive) drive();
            game.Engine().Run(frames);
            const std::string shot = (out.Path() / "shot.png").string();
            EXPECT_TRUE(window->Finish(shot));
            int n = 0;
            uint8_t* p = stbi_load(shot.c_str(), &img.width, &img.height, &n, 4);
            EXPECT_TRUE(p) << shot;
            if (p) img.rgba.assign(p, p + size_t(img.width) * size_t(img.height) * 4);
            stbi_image_free(p);
        }
        QuillfenSDK::GameConfig::ResetInstance();
        return img;
    }
    testsupport::TempDir data, out;
};

// The caption's white letters on its pill at the top left, the counter's at the top right.
void ExpectTopBar(const windowtest::Image& img) {
    ExpectInside(img, Find(img, 1, 1, 1, 6, 0, 0, 0.5f, 0.15f), 150, "caption");
    ExpectInside(img, Find(img, 1, 1, 1, 6, 0.6f, 0, 1, 0.15f), 40, "money amount");
}

TEST_F(ScreensWindowTest, TheWelcomeScreenAtBothPhoneSizes) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        windowtest::Image img = Shoot(w, h, {});
        ASSERT_EQ(img.width, w);
        ExpectTopBar(img);
        ExpectInside(img, Find(img, 1.0f, 0.80f, 0.22f, 8, 0, 0.4f, 1, 0.85f), 2000, "tap to play");
        Box settings = Find(img, 0.30f, 0.58f, 0.95f, 6, 0, 0.75f, 1, 1);
        Box shop = Find(img, 0.62f, 0.42f, 0.95f, 6, 0, 0.75f, 1, 1);
        ExpectInside(img, settings, 5000, "settings button");
        ExpectInside(img, shop, 5000, "shop button");
        EXPECT_LT(settings.right, shop.left) << "the two buttons overlap";
    }
}

TEST_F(ScreensWindowTest, TheInGameScreenShowsTheCaptionAndNoMenu) {
    windowtest::Image img = Shoot(540, 960, [] { GameManager::Instance()->StartGame(); });
    ASSERT_EQ(img.width, 540);
    ExpectTopBar(img);
    EXPECT_EQ(Find(img, 1.0f, 0.80f, 0.22f, 8, 0, 0.4f, 1, 0.85f).count, 0)
        << "the welcome is gone";
}

TEST_F(ScreensWindowTest, TheLevelCompletedScreenAtBothPhoneSizes) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        // Opened at once (its delay is tested headless); the shot is taken
        // while the reward's coins still swell at their spawn in the panel.
        windowtest::Image img = Shoot(
            w, h,
            [] {
                GameManager::Instance()->StartGame();
                GameManager::Instance()->LevelCompleted();
                QuillfenSDK::MenuManager::Instance()->OpenMenuScreen("Screen_LevelCompleted");
            },
            2);
        ASSERT_EQ(img.width, w);
        ExpectTopBar(img);
        Box header = Find(img, 1.0f, 0.80f, 0.22f, 8, 0, 0.2f, 1, 0.42f);
        Box button = Find(img, 0.30f, 0.80f, 0.42f, 6, 0, 0.4f, 1, 1);
        ExpectInside(img, header, 1500, "header");
        ExpectInside(img, button, 8000, "continue button");
        EXPECT_LT(header.bottom, button.top) << "header and button overlap";
    }
}

}  // namespace
