// A spike wall's thrust kills the hero it reaches: its spikes are tagged as
// obstacles, and the hero dies on touching one while the level is played.

#include <gtest/gtest.h>

#include "gameplay/hazards/spike_wall.h"
#include "platform/physics/box_collider.h"
#include "tests/gameplay/hero/hero_fixture.h"

namespace hero_test {
namespace {

class SpikeWallHero : public HeroWorld {};

TEST_F(SpikeWallHero, TheThrustKillsTheHeroItReaches) {
    Ground(0);
    PlayerBehavior* hero = Hero({0, 0, 0});
    GameObject* wallObject = Scene().CreateObject("Spike Wall");
    wallObject->SetActive(false);
    wallObject->GetTransform().SetPosition({0, 0, 3});
    auto* wall = wallObject->AddComponent<SpikeWall>();
    GameObject* spike = Child(wallObject, "Spike", {0, 1, 0});
    spike->SetTag("Obstacle");
    spike->AddComponent<engine::BoxCollider>()->m_Size = {0.4f, 0.4f, 1.0f};
    spike->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    wall->m_Traps = {&spike->GetTransform()};
    wall->m_TargetPosition = {0, 1, -3};
    wallObject->SetActive(true);

    tweens.SetDefaultIgnoreTimeScale(true);
    Frames(30);
    EXPECT_FALSE(hero->IsDead);
    wall->ActivateTrap();
    // As in the game once the camera has moved: tweens run in real time, so
    // the thrust keeps its pace while the standing hero slows game time.
    for (int i = 0; i < 60 && !hero->IsDead; ++i)
        Frames(1);
    EXPECT_TRUE(hero->IsDead);
}

}  // namespace
}  // namespace hero_test
