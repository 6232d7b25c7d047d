// The shipped aiming preview as a player sees it: dots drawn at the size
// their template was made for, a landing marker where an untargeted arc
// comes down, and the arc in the warning colour when that is off the floor.

#include <gtest/gtest.h>

#include "gameplay/hero/custom_path_renderer.h"
#include "platform/assets/template_asset.h"
#include "platform/render/sprite_renderer.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

class AimPreview : public ::testing::Test {
  protected:
    AimPreview() : play(testsupport::SourceDir() / "resources", data.Path(), 0) {
        EXPECT_TRUE(play.Loaded());
        play.Start();
        play.Frame();
        play.StandDownEnemies();
    }
    // Holds an aim at a ground point `range` away in direction (x, z).
    CustomPathRenderer& HoldAim(const Vector3& direction, float range) {
        const Vector3 hero = play.Hero().GetTransform().Position();
        play.Press(play.FingerFor(hero + direction * range, range));
        play.Frames(60);
        return *play.Hero().m_PathRenderer.Get();
    }
    static engine::SpriteRenderer* Face(engine::GameObject* go) {
        return go ? go->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    }

    testsupport::TempDir data;
    LevelPlay play;
};

TEST_F(AimPreview, DotsAreDrawnAtTheSizeTheirTemplateWasMadeFor) {
    auto dotTemplate =
        engine::AssetDatabase::Global().Load<engine::TemplateAsset>("prefabs/dot.json");
    ASSERT_TRUE(dotTemplate);
    engine::GameObject* made = dotTemplate->Instantiate(play.Scene());
    ASSERT_NE(Face(made), nullptr);
    const engine::Vector2 authored = Face(made)->WorldSize();
    EXPECT_GT(authored.x, 0.1f) << "too small to read";
    EXPECT_LT(authored.x, 0.5f) << "dots that merge into a tube";

    const CustomPathRenderer& preview = HoldAim({1, 0, 0}, 4);
    ASSERT_GE(preview.DotList().size(), 3u);
    for (const auto& dot : preview.DotList()) {
        ASSERT_NE(Face(dot.Get()), nullptr);
        const engine::Vector2 drawn = Face(dot.Get())->WorldSize();
        EXPECT_NEAR(drawn.x, authored.x, 1e-4f);
        EXPECT_NEAR(drawn.y, authored.y, 1e-4f);
    }
    play.Release();
}

TEST_F(AimPreview, AnArcOffTheFloorShowsInTheWarningColourWithItsLandingMarker) {
    struct Case {
        const char* what;
        Vector3 direction;
        float range;
        bool offFloor;
    };
    // The hero starts 5 m from the near wall, in the middle of a 10 m wide floor.
    for (const Case& c : {Case{"on the floor", {1, 0, 0}, 3, false},
                          Case{"over the near wall", {0, 0, -1}, 8, true}}) {
        SCOPED_TRACE(c.what);
        const CustomPathRenderer& preview = HoldAim(c.direction, c.range);
        EXPECT_EQ(preview.LandsOffFloor(), c.offFloor);
        const engine::Color wanted = c.offFloor ? preview.m_WarningColor : preview.m_DotColor;
        ASSERT_FALSE(preview.DotList().empty());
        for (const auto& dot : preview.DotList())
            EXPECT_EQ(Face(dot.Get())->GetColor(), wanted);
        engine::GameObject* marker = preview.m_LandingMarker.Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->ActiveSelf());
        EXPECT_EQ(Face(marker)->GetColor(), wanted);
        const Vector3 end = play.Hero().m_LaunchData->Path.back();
        EXPECT_LT(engine::math::Distance(marker->GetTransform().Position(), end), 0.01f);
        play.Release();
        EXPECT_FALSE(marker->ActiveSelf()) << "left on the floor after the launch";
        play.RunUntil([&] { return play.Still(); }, 6);
    }
}

}  // namespace
}  // namespace scenario
