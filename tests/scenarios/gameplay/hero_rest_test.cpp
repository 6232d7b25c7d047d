// A hero that comes to rest on something other than the ground (the top of
// a wall, where random play stranded it: no aim, time held at the minimum)
// can aim and launch from there, as from the ground.

#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

class HeroRest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(play.Loaded());
        play.Start();
        play.Frame();
    }
    testsupport::TempDir data;
    LevelPlay play{testsupport::SourceDir() / "resources", data.Path(), 0};
};

TEST_F(HeroRest, AHeroAtRestOnAWallTopAimsAndLaunchesFromThere) {
    PlayerBehavior& hero = play.Hero();
    engine::Rigidbody* body = hero.m_Rigidbody.Get();
    ASSERT_NE(body, nullptr);

    // "Block 1" of the first level: a wall block 1.2 high, its top at the
    // hero's reach and out of the ground test's.
    engine::GameObject* block = nullptr;
    for (engine::Transform* child : play.TheLevel().GetTransform().Children())
        if (child->GetGameObject().Name() == "Block 1") block = &child->GetGameObject();
    ASSERT_NE(block, nullptr);
    const Vector3 top = block->GetTransform().Position() + Vector3(0, 0.6f, 0);
    body->MovePosition(top + Vector3(0, 0.1f, 0));
    body->SetVelocity({0, 0, 0});
    ASSERT_TRUE(play.RunUntil(
        [&] {
            return hero.Speed() < 1e-4f &&
                   std::fabs(hero.GetTransform().Position().y - top.y) < 0.05f;
        },
        30))
        << "the hero did not come to rest on the block, at y " << hero.GetTransform().Position().y;
    play.Frames(5);
    EXPECT_FALSE(hero.IsDead);
    EXPECT_TRUE(hero.m_IsGrounded) << "standing still on the block counts as standing";

    // A fling from the block back towards the middle of the arena.
    const Vector3 from = hero.GetTransform().Position();
    play.FlingTowards(Vector3(0, 0, -4), 0.5f, 6.0f);
    EXPECT_TRUE(hero.m_LaunchData.has_value()) << "the hold aimed";
    EXPECT_TRUE(play.RunUntil([&] { return play.GroundDistance(from) > 1.0f || hero.IsDead; }, 5))
        << "the release launched the hero off the block";
    EXPECT_FALSE(hero.IsDead);
}

// At rest in the middle of a jump there is nothing under the hero: still in
// the air, no aim.
TEST_F(HeroRest, AHeroHeldStillInTheAirIsNotStanding) {
    PlayerBehavior& hero = play.Hero();
    EXPECT_TRUE(hero.RestsOnSomethingSolid(0.0f)) << "on the ground";
    EXPECT_FALSE(hero.RestsOnSomethingSolid(1.0f)) << "moving";
    hero.GetTransform().SetPosition(hero.GetTransform().Position() + Vector3(0, 3, 0));
    EXPECT_FALSE(hero.RestsOnSomethingSolid(0.0f));
}

}  // namespace
}  // namespace scenario
