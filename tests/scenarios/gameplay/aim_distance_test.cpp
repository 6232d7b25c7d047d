// How far a drag sends the hero with the shipped input settings: across a
// thumb's reach (about 20 to 200 pixels on a 540-wide screen, twice that on
// one twice as wide) the aimed distance keeps growing, on a small and on a
// tall, dense screen alike.

#include <gtest/gtest.h>

#include <vector>

#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

struct Screen {
    int width;
    int height;
    float dpi;
};

// The distance the arc aims at after holding a drag of `pixels` (measured as
// on a 540-wide screen) to the right: the hero turns to the level's left
// side, where nothing is in the aim ray's way.
float AimedDistance(const Screen& screen, float pixels) {
    testsupport::TempDir data;
    LevelPlay play(testsupport::SourceDir() / "resources", data.Path(), 0,
                   OnScreen(screen.width, screen.height, screen.dpi));
    EXPECT_TRUE(play.Loaded());
    play.Start();
    play.Frame();
    const Vector2 centre(screen.width * 0.5f, screen.height * 0.5f);
    const float scale = screen.width / 540.0f;
    play.Script().MovePointer(centre);
    play.Script().PressPointer();
    play.Frame();
    play.Script().MovePointer(centre + Vector2(pixels * scale, 0));
    play.Frames(60);
    PlayerBehavior& hero = play.Hero();
    EXPECT_FALSE(hero.m_HasTarget);
    if (!hero.m_LaunchData) return 0;
    Vector3 reach = hero.m_LaunchData->TargetPosition - hero.GetTransform().Position();
    reach.y = 0;
    play.Release();
    return engine::math::Magnitude(reach);
}

TEST(AimDistance, GrowsWithTheDragAcrossAThumbsReachOnSmallAndTallScreens) {
    // Pixels on a 540-wide screen and the distance they aim, in metres.
    struct Case {
        float pixels;
        float distance;
    };
    const std::vector<Case> cases{{20, 1.0f},   {50, 2.28f}, {100, 4.55f},
                                  {150, 6.83f}, {200, 9.0f}, {260, 9.0f}};
    for (const Screen& screen : {Screen{540, 960, 0}, Screen{1080, 2340, 476}}) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        float previous = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.pixels << " px");
            const float distance = AimedDistance(screen, c.pixels);
            EXPECT_NEAR(distance, c.distance, 0.05f);
            if (c.pixels <= 200) {
                EXPECT_GT(distance, previous) << "no longer than a shorter drag";
            }
            previous = distance;
        }
    }
}

}  // namespace
}  // namespace scenario
