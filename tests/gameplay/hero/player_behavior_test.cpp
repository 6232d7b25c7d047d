// The hero: the aiming step in both input modes, time-scale easing and the
// tutorial pause, the ground test, the release with and without a gun, a
// tap shorter than a physics step, and dying once.

#include <cmath>

#include "gameplay/weapons/bullet.h"
#include "tests/gameplay/hero/hero_fixture.h"

namespace hero_test {
namespace {

using engine::Time;

// The pointer ray of a camera straight above the origin: pixel (500, 500) is
// world (0, 0), and 100 pixels are one world unit.
bool TopDownRay(const Vector3& screen, engine::Ray& ray) {
    ray = engine::Ray({(screen.x - 500) / 100, 20, (screen.y - 500) / 100}, {0, -1, 0});
    return true;
}

class HeroRaycastAim : public HeroWorld {
  protected:
    HeroRaycastAim() : HeroWorld(0) {
        Ground(0);
        hero = Hero();
        PlayerBehavior::ScreenPointToRay = TopDownRay;
    }
    // Finger down at a screen point (as the touch area passes it on), then
    // physics steps while it is held.
    void HoldAt(float x, float y, int frames) {
        script->MovePointer({x, y});
        engine.Frame();
        Input().InputDown();
        Frames(frames);
    }
    PlayerBehavior* hero = nullptr;
};

TEST_F(HeroRaycastAim, TheRangeIsTheSquaredPullClampedToTheAimRanges) {
    struct Case {
        float pullX;  // world units of the finger to the hero's right
        float range;
    };
    const Case cases[] = {{2, 4}, {3.2f, 10}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pull " << c.pullX);
        HoldAt(500 + c.pullX * 100, 500, 3);
        EXPECT_TRUE(hero->m_Cube->ActiveSelf());
        EXPECT_NEAR(hero->AimRange, c.range, 1e-3f);
        // The marker sits under the finger on the ground plane.
        EXPECT_NEAR(hero->m_Cube->GetTransform().Position().x, c.pullX, 1e-4f);
        Input().InputUp();
        Frames(2);
    }
}

TEST_F(HeroRaycastAim, AimingTurnsAwayFromTheFingerSolvesAndSlowsTime) {
    HoldAt(700, 500, 60);  // the finger 2 units to the right: the hero faces -x
    const Vector3 forward = hero->GetTransform().Forward();
    EXPECT_NEAR(forward.x, -1, 1e-3f);
    EXPECT_NEAR(hero->GetTransform().Position().y, 0, 0.05f);
    EXPECT_TRUE(hero->m_IsGrounded);
    ASSERT_TRUE(hero->m_LaunchData);
    EXPECT_FALSE(hero->m_HasTarget);
    // Aim range 4 and no target: four points, the last 4 units ahead.
    EXPECT_EQ(hero->m_LaunchData->Path.size(), 4u);
    EXPECT_NEAR(hero->TargetPosition().x, -4, 0.01f);
    EXPECT_EQ(hero->m_PathRenderer->DotList().size(), 4u);
    EXPECT_TRUE(Still(hero->m_Rigidbody->Velocity()));
    // Game time sank towards the minimum, with the fixed step following it.
    EXPECT_LT(Time::TimeScale(), 0.05f);
    EXPECT_NEAR(Time::FixedDeltaTime(), Time::TimeScale() * 0.02f, 1e-6f);
    EXPECT_NEAR(hero->RangePurcantage(), (4.0f - 1) / 10, 1e-5f);
}

TEST_F(HeroRaycastAim, AFingerRightUnderTheHeroKeepsItsFacing) {
    hero->GetTransform().SetRotation(engine::math::Euler(0, 30, 0));
    HoldAt(500, 500, 5);
    EXPECT_TRUE(engine::math::Approximately(hero->GetTransform().Rotation(),
                                            engine::math::Euler(0, 30, 0), 0.1f));
    EXPECT_EQ(hero->AimRange, 1);
}

TEST_F(HeroRaycastAim, AnEnemyInTheAimRayBecomesTheTarget) {
    GameObject* enemy = Scene().CreateObject("Target");
    enemy->SetLayer(kEnemyLayer);
    enemy->GetTransform().SetPosition({-3, 0.5f, 0});
    enemy->AddComponent<engine::BoxCollider>()->SetSize({1, 3, 1});
    HoldAt(800, 500, 60);  // 3 units right: range 9, aiming along -x
    ASSERT_TRUE(hero->m_HasTarget);
    // The target's centre at the hero's height; one point per unit of the ray's hit.
    EXPECT_NEAR(hero->TargetPosition().x, -3, 1e-3f);
    EXPECT_NEAR(hero->TargetPosition().y, hero->GetTransform().Position().y, 1e-5f);
    EXPECT_EQ(hero->m_LaunchData->Path.size(), 2u);  // the ray touched the box 2.5 away
    EXPECT_EQ(hero->m_PathRenderer->DotList().size(), 1u);
}

class HeroDragAim : public HeroWorld {
  protected:
    HeroDragAim() : HeroWorld(1) {
        Ground(0);
        hero = Hero();
    }
    PlayerBehavior* hero = nullptr;
};

TEST_F(HeroDragAim, ADragToTheUpperRightTurnsTheHeroToNegativeXAndZ) {
    script->MovePointer({300, 300});
    engine.Frame();
    Input().InputDown();
    script->MovePointer({310, 310});
    Frames(80);
    const Vector3 forward = hero->GetTransform().Forward();
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-2f);
    EXPECT_NEAR(forward.z, -std::sqrt(0.5f), 1e-2f);
    EXPECT_NEAR(hero->AimRange, std::min(Input().DragMagnitude(), 10.0f), 1e-4f);
}

TEST_F(HeroDragAim, ReleaseLaunchesAlongTheArcOrFiresTheGunInstead) {
    script->MovePointer({300, 300});
    engine.Frame();
    Input().InputDown();
    script->MovePointer({300, 280});  // pull back: launch towards +z
    Frames(30);
    const Vector3 velocity = hero->m_LaunchData->InitialVelocity;
    ASSERT_GT(velocity.z, 0);

    // With a gun: one bullet along the facing, no launch.
    hero->m_HasGun = true;
    hero->m_Gun->GetGameObject().SetActive(true);
    const Vector3 before = hero->m_Rigidbody->Velocity();
    Input().InputUp();
    EXPECT_EQ(hero->m_Rigidbody->Velocity(), before);
    EXPECT_FALSE(hero->m_HasGun);
    EXPECT_FALSE(hero->m_Gun->GetGameObject().ActiveSelf());
    ASSERT_EQ(Pool().ActiveObjects[ePoolType::Bullet].List.size(), 1u);
    auto* bullet = Pool().ActiveObjects[ePoolType::Bullet].List[0]->GetComponent<Bullet>();
    EXPECT_EQ(bullet->Shooter.Get(), &hero->GetGameObject());
    EXPECT_EQ(bullet->speed, 30);
    EXPECT_TRUE(engine::math::Approximately(bullet->direction, hero->GetTransform().Forward()));
    EXPECT_TRUE(hero->m_Swords[0]->ActiveSelf());
    EXPECT_TRUE(hero->m_PathRenderer->DotList().empty());

    // Without one: the body takes the solution's velocity.
    Input().InputDown();
    Frames(5);
    Input().InputUp();
    EXPECT_TRUE(engine::math::Approximately(hero->m_Rigidbody->Velocity(),
                                            hero->m_LaunchData->InitialVelocity));
    EXPECT_TRUE(hero->m_Animator->GetBool("Run"));
    EXPECT_TRUE(hero->m_PathRenderer->DotList().empty());
}

TEST_F(HeroDragAim, ATapShorterThanAStepRelaunchesThePreviousSolution) {
    // Before any aiming step a tap launches nothing.
    Frames(2);
    Input().InputDown();
    Input().InputUp();
    EXPECT_TRUE(Still(hero->m_Rigidbody->Velocity()));
    EXPECT_FALSE(hero->m_LaunchData);

    script->MovePointer({300, 300});
    engine.Frame();
    Input().InputDown();
    script->MovePointer({300, 280});
    Frames(10);
    Input().InputUp();
    const Vector3 launch = hero->m_LaunchData->InitialVelocity;
    // Back on the ground, at rest, then a tap with no step in between.
    hero->m_Rigidbody->SetVelocity({0, 0, 0});
    hero->GetTransform().SetPosition({0, 0, 0});
    Frames(3);
    ASSERT_TRUE(hero->m_IsGrounded);
    Input().InputDown();
    Input().InputUp();
    EXPECT_TRUE(engine::math::Approximately(hero->m_Rigidbody->Velocity(), launch));
}

TEST_F(HeroDragAim, AReleaseInTheAirOrOutsidePlayChangesNothing) {
    script->MovePointer({300, 300});
    engine.Frame();
    Input().InputDown();
    script->MovePointer({300, 280});
    Frames(10);
    const size_t dots = hero->m_PathRenderer->DotList().size();
    ASSERT_GT(dots, 0u);
    Game().SetGameState(eGameState::Completed);
    const Vector3 before = hero->m_Rigidbody->Velocity();
    Input().InputUp();
    EXPECT_EQ(hero->m_Rigidbody->Velocity(), before);
    EXPECT_EQ(hero->m_PathRenderer->DotList().size(), dots);
    Game().SetGameState(eGameState::Playing);
    hero->m_IsGrounded = false;
    Input().InputUp();
    EXPECT_EQ(hero->m_PathRenderer->DotList().size(), dots);
}

class HeroTime : public HeroWorld {
  protected:
    HeroTime() {
        hero = Hero({0, 5, 0});  // no ground: never aiming
        hero->m_Rigidbody->SetUseGravity(false);
    }
    PlayerBehavior* hero = nullptr;
};

TEST_F(HeroTime, InFlightTheTargetTimeScaleFollowsTheSpeed) {
    const struct { float speed, target; } cases[] = {{5, 0.5f}, {0, 0.01f}, {15, 1}};
    for (const auto& c : cases) {
        hero->m_Rigidbody->SetVelocity({0, 0, c.speed});
        hero->OnFixedUpdate();
        EXPECT_NEAR(hero->m_TargetTimeScale, c.target, 1e-6f) << "speed " << c.speed;
        EXPECT_EQ(hero->m_Animator->GetFloat("Speed"), c.speed);
    }
}

TEST_F(HeroTime, TimeEasesByTheFramesRealLengthAndTheTutorialPauseHoldsIt) {
    Time::SetTimeScale(1);
    hero->m_TargetTimeScale = 0.01f;
    Time::State().unscaledDeltaTime = 0.02;  // a factor of 0.02 x 5 = 0.1
    hero->UpdateTimeScale();
    EXPECT_NEAR(Time::TimeScale(), 1 + (0.01f - 1) * 0.1f, 1e-6f);
    EXPECT_NEAR(Time::FixedDeltaTime(), Time::TimeScale() * 0.02f, 1e-7f);

    Game().TutorialTrigger();
    hero->UpdateTimeScale();
    EXPECT_EQ(Time::TimeScale(), 0.05f);
    EXPECT_NEAR(Time::FixedDeltaTime(), 0.001f, 1e-7f);
}

TEST_F(HeroTime, NothingHappensOutsidePlay) {
    Game().SetGameState(eGameState::Idle);
    hero->m_Rigidbody->SetVelocity({0, 0, 5});
    Time::SetTimeScale(0.7f);
    hero->OnFixedUpdate();
    EXPECT_EQ(hero->m_TargetTimeScale, 1);
    EXPECT_EQ(Time::TimeScale(), 0.7f);
}

TEST_F(HeroTime, TheGroundTestMeasuresUpToOneUnitBelowThePivot) {
    const struct {
        float top;
        float distance;
    } cases[] = {{4.6f, 0.4f}, {5.2f, -0.2f}, {3.9f, 99}};
    hero->m_Rigidbody->SetIsKinematic(true);  // not pushed out of the ground
    for (const auto& c : cases) {
        GameObject* ground = Ground(c.top);
        engine.Frame();  // the collider joins the world
        EXPECT_NEAR(hero->GetDistanceFromGround(), c.distance, 1e-3f) << "top " << c.top;
        Scene().DestroyImmediate(ground);
    }
}

TEST_F(HeroTime, DeathHappensOnce) {
    int failed = 0;
    auto token = GameManager::OnLevelFailed.Add([&] { ++failed; });
    int exploded = 0;
    hero->m_Breakble->OnExplode.Add([&] { ++exploded; });
    hero->Die();
    Game().SetGameState(eGameState::Playing);  // even were the state to allow it again
    hero->Die();
    GameManager::OnLevelFailed.Remove(token);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(exploded, 1);
    EXPECT_TRUE(hero->IsDead);
    EXPECT_FALSE(hero->m_Animator->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hero->m_Rigidbody->IsKinematic());
}

TEST_F(HeroTime, FallingBelowTheLevelKills) {
    hero->GetTransform().SetPosition({0, -10, 0});
    hero->OnFixedUpdate();
    EXPECT_TRUE(hero->IsDead);
    EXPECT_EQ(Game().GameState(), eGameState::GamePreOver);
}

}  // namespace
}  // namespace hero_test
