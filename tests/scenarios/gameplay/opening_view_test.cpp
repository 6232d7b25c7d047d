// The opening view of every shipped level (read from the level list, so new
// levels are covered too) shows the hero and every enemy whole, on screen
// and below the HUD, on a 9:16 and on a tall 9:19.5 phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/config/game_config.h"
#include "platform/ui/rect_transform.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

struct Phone {
    int width;
    int height;
};

std::unique_ptr<LevelPlay> PlayOn(const Phone& phone, const std::filesystem::path& data,
                                  int level) {
    return std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data, level,
                                       OnScreen(phone.width, phone.height));
}

// The lowest screen row the HUD takes at the top (the top bar and the enemy
// row below it), in pixels from the bottom.
float HudBottom(LevelPlay& play, float height) {
    float bottom = height;
    for (const char* name : {"Top Bar", "Enemy Row", "Level Pill", "Money Counter"}) {
        engine::GameObject* go = play.Scene().FindObject(name);
        if (!go || !go->ActiveInHierarchy()) continue;
        auto* rect = go->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        bottom = std::min({bottom, corners[0].y, corners[3].y});
    }
    return bottom;
}

TEST(OpeningView, TheHeroAndEveryEnemyAreOnScreenBelowTheHud) {
    testsupport::UseShippedGame();
    std::vector<int> levels{-1};
    const int count = int(QuillfenSDK::GameConfig::Instance()->Levels.Levels.size());
    for (int i = 0; i < count; ++i)
        levels.push_back(i);
    for (const Phone& phone : {Phone{540, 960}, Phone{1080, 2340}}) {
        for (int level : levels) {
            SCOPED_TRACE(testing::Message()
                         << phone.width << "x" << phone.height << ", stored level " << level);
            testsupport::TempDir data;
            auto play = PlayOn(phone, data.Path(), level);
            ASSERT_TRUE(play->Loaded());
            play->Start();
            // The camera's move to the play framing.
            play->Frames(120);
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const float hud = HudBottom(*play, float(phone.height));
            EXPECT_LT(hud, float(phone.height)) << "no HUD found";
            std::vector<std::pair<std::string, Vector3>> who{
                {"hero", play->Hero().GetTransform().Position()}};
            for (const auto& e : play->TheLevel().Enemies)
                if (e) who.emplace_back(e->Name(), e->GetTransform().Position());
            for (const auto& [name, at] : who) {
                for (float up : {0.0f, 1.8f}) {
                    const Vector3 s = camera->WorldToScreenPoint(at + Vector3(0, up, 0));
                    EXPECT_GT(s.z, 0) << name << " is behind the camera";
                    EXPECT_TRUE(s.x > 0 && s.x < float(phone.width) && s.y > 0 && s.y < hud)
                        << name << (up > 0 ? "'s head" : "'s feet") << " at (" << s.x << ", " << s.y
                        << ") on a " << phone.width << "x" << phone.height
                        << " screen whose HUD starts at " << hud;
                }
            }
        }
    }
}

}  // namespace
}  // namespace scenario
