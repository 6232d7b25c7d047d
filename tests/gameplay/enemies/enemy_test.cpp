// Enemies: the three bands by horizontal distance, turning, the attack
// cadence and its indicator, melee walking and blades, and death by blast,
// obstacle or a direct call, once only.

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/common/kill_plane.h"
#include "tests/gameplay/enemies/combat_world.h"

using namespace combat_test;
namespace math = engine::math;

namespace {

// Places enemies at chosen spots in a small simulated world, steps time and checks what they did.
// CombatWorld supplies the scene, the level, the game state and the kill count, so the fixture
// adds nothing of its own. As time is stepped, the distance to the hero picks a band, the band
// charges or drains m_ShootCooldown, and a full charge fires or stabs. Direct calls, blasts,
// obstacles and the kill plane all lead to the same one-time death. Bullet and kill counts are
// totals for the test so far, not for the last step.
class EnemyTest : public CombatWorld {};

// Gives the cosine of the angle to the target: 1 when facing it, 0 at a right angle, -1 with the
// back to it. Height is dropped from the target direction, so a higher hero does not lower the
// score. The target must be horizontally apart from the enemy, or there is no direction to
// normalize.
float FacingDot(const Enemy& enemy, const Vector3& target) {
    Vector3 to = target - enemy.GetTransform().Position();
    to.y = 0;
    return glm::dot(enemy.GetTransform().Forward(), math::Normalized(to));
}

TEST_F(EnemyTest, RangedEnemyTurnsToTheHeroAndFiresOnItsCadenceWithTheChargeShown) {
    Hero({4, 0, 0});
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    ASSERT_EQ(enemy->WeaponRight->CurrentWeapon()->WeaponType(), eWeapon::Pistol);
    EXPECT_FALSE(enemy->WeaponLeft->CurrentWeapon());  // the pistol record names no left weapon

    // Half of the 2 s cadence, so the dial must aim for 1 / 2 = 0.5 and no bullet may exist yet.
    Seconds(1.0f);
    EXPECT_TRUE(enemy->m_Animator->GetBool("Shoot"));
    EXPECT_GT(FacingDot(*enemy, {4, 0, 0}), 0.99f);
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_NEAR(enemy->m_CharacterCanvas->TargetFill(), 0.5f, 0.02f);

    Seconds(1.02f);  // 2 s in all (give or take float steps): the first shot
    std::vector<Bullet*> bullets = FlyingBullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->Shooter.Get(), &enemy->GetGameObject());
    EXPECT_FLOAT_EQ(bullets[0]->speed, Weapon::kEnemyBulletSpeed);
    EXPECT_GT(glm::dot(bullets[0]->direction, Vector3(1, 0, 0)), 0.99f);
    // The charge has already restarted while the dial still aims for full, so the player sees a
    // complete charge at the moment of the shot.
    EXPECT_LT(enemy->m_ShootCooldown, 0.03f);
    EXPECT_GT(enemy->m_CharacterCanvas->TargetFill(), 0.98f);

    // The first bullet is still in flight and is counted again, so two bullets mean one new shot.
    Seconds(2.04f);
    EXPECT_EQ(FlyingBullets().size(), 2u);
}

TEST_F(EnemyTest, BandsGoByHorizontalDistanceOnly) {
    struct Case {
        Vector3 hero;
        bool attacking;
    } cases[] = {
        {{6, 0, 0}, true},       // exactly at the attack range
        {{0, 5, 6}, true},       // far above, but within range horizontally
        {{6.05f, 0, 0}, false},  // just outside: idle
    };
    // Each case builds its own hero and enemy and destroys both at once, so no charge carries
    // over. The second hero is about 7.8 units away in a straight line but 6 horizontally, which
    // is what makes it count as in range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero.x + c.hero.z);
        GameObject* hero = Hero(c.hero);
        auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
        Frames(1);
        EXPECT_EQ(enemy->m_Animator->GetBool("Shoot"), c.attacking);
        EXPECT_EQ(enemy->m_ShootCooldown > 0, c.attacking);
        Scene().DestroyImmediate(&enemy->GetGameObject());
        Scene().DestroyImmediate(hero);
    }
}

TEST_F(EnemyTest, ChargeDecaysOutOfRangeAndNothingHappensOutsidePlayingOrWithoutAHero) {
    GameObject* hero = Hero({3, 0, 0});
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    Seconds(1.5f);
    EXPECT_NEAR(enemy->m_ShootCooldown, 1.5f, 0.01f);

    // Out of range the charge drains as fast as it built up: 1.5 less one second leaves 0.5. The
    // dial does not follow it down but is sent straight to empty.
    hero->GetTransform().SetPosition({20, 0, 0});
    Seconds(1.0f);
    EXPECT_NEAR(enemy->m_ShootCooldown, 0.5f, 0.03f);
    EXPECT_FALSE(enemy->m_Animator->GetBool("Shoot"));
    EXPECT_FLOAT_EQ(enemy->m_CharacterCanvas->TargetFill(), 0.0f);

    hero->GetTransform().SetPosition({3, 0, 0});
    // The leftover 0.5 still counts: 0.5 + 1.46 = 1.96 is just short of 2, and the next 0.06 s
    // takes it past. Had the charge been cleared, no shot would come for another half second.
    Seconds(1.46f);
    EXPECT_TRUE(FlyingBullets().empty());
    Seconds(0.06f);
    EXPECT_EQ(FlyingBullets().size(), 1u);

    // Frozen outside Playing, and with a level that has no hero.
    Seconds(0.5f);
    const float charge = enemy->m_ShootCooldown;
    Game().SetGameState(eGameState::GameOver);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(enemy->m_ShootCooldown, charge);
    Game().SetGameState(eGameState::Playing);
    // A missing hero is handled like one out of range, so the charge drains instead of freezing as
    // it does outside Playing.
    level->hero = nullptr;
    Frames(1);
    EXPECT_LT(enemy->m_ShootCooldown, charge);  // idle: decaying
}

TEST_F(EnemyTest, TutorialEnemyTurnsAndChargesButNeverFiresOrAims) {
    Hero({0, 0, 4});
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Tutorial, {0, 0, 0});
    enemy->GetTransform().SetEulerAngles({0, 90, 0});
    // Long enough for two shots at the pistol's 2 s cadence, so an empty bullet list means firing
    // is held back and not merely late.
    Seconds(5.0f);
    EXPECT_GT(FacingDot(*enemy, {0, 0, 4}), 0.99f);
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_FALSE(enemy->m_Animator->GetBool("Shoot"));
    EXPECT_GT(enemy->m_CharacterCanvas->TargetFill(), 0.0f);
}

TEST_F(EnemyTest, MeleeEnemyWalksUpStabsAndKeepsItsBladeHarmfulUntilItLeavesRange) {
    Ground();
    GameObject* hero = Hero({0, 0, 6});
    auto* enemy = MakeEnemy<Enemy_Melee>(eEnemyType::Knife, {0, 0, 0});
    Weapon* knife = enemy->WeaponRight->CurrentWeapon();
    ASSERT_EQ(knife->WeaponType(), eWeapon::Knife);
    GameObject* blade = knife->m_EnableOnDamage[0].Get();

    // At 5 units per second a few frames are enough to show movement, well before the enemy is
    // close enough to stop.
    Frames(5);
    EXPECT_TRUE(enemy->m_DoMove);
    EXPECT_TRUE(enemy->m_Animator->GetBool("Run"));
    EXPECT_GT(enemy->GetTransform().Position().z, 0.2f);

    Seconds(1.5f);  // 5 units per second: well within 2 units by now
    EXPECT_FALSE(enemy->m_DoMove);
    EXPECT_FALSE(enemy->m_Animator->GetBool("Run"));
    // The hero stands at z = 6 and the enemy halts about 2 units short, near z = 4. Without the
    // halt, 1.5 s of walking would cover 7.5 units and carry it past the hero.
    const float stopped = enemy->GetTransform().Position().z;
    EXPECT_GE(stopped, 3.9f);
    EXPECT_LE(stopped, 4.2f);
    // It arrived after about 0.8 s and has been in range for about as long, which is less than one
    // cooldown, so the blade must still be off.
    EXPECT_FALSE(blade->ActiveSelf());

    Seconds(1.1f);  // one cooldown in range: the stab
    EXPECT_TRUE(blade->ActiveSelf());
    EXPECT_TRUE(enemy->m_Animator->IsTriggerSet("Stab"));
    Seconds(0.5f);
    EXPECT_TRUE(blade->ActiveSelf());  // still harmful between stabs

    // Far enough to be beyond the walking band too: the enemy goes idle, and a single frame must
    // turn the blade off without starting a chase.
    hero->GetTransform().SetPosition({0, 0, 40});
    Frames(1);
    EXPECT_FALSE(blade->ActiveSelf());
    EXPECT_FALSE(enemy->m_DoMove);
}

TEST_F(EnemyTest, AMeleeEnemyKilledMidStabDropsItsBladeAndStopsWalking) {
    Ground();
    Hero({0, 0, 6});
    auto* enemy = MakeEnemy<Enemy_Melee>(eEnemyType::Knife, {0, 0, 0});
    GameObject* blade = enemy->WeaponRight->CurrentWeapon()->m_EnableOnDamage[0].Get();
    Seconds(2.6f);  // walked up and stabbed
    // The blade has to be out before the death, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(blade->ActiveSelf());
    enemy->Die();
    EXPECT_FALSE(blade->ActiveSelf());

    auto* walker = MakeEnemy<Enemy_Melee>(eEnemyType::Knife, {20, 0, 0});
    // Set by hand to stand for an enemy caught in mid-walk. If death left the flag working, the
    // next second would move it about 5 units.
    walker->m_DoMove = true;
    walker->Die();
    const Vector3 at = walker->GetTransform().Position();
    Seconds(1.0f);
    EXPECT_TRUE(engine::math::Approximately(walker->GetTransform().Position(), at));
}

TEST_F(EnemyTest, SwordAndShieldShowsBothAndStabsWithBoth) {
    // Already within stabbing distance, so no walk is needed and the cooldown runs from the first
    // frame.
    Hero({0, 0, 1});
    auto* enemy = MakeEnemy<Enemy_Melee>(eEnemyType::SwordAndShield, {0, 0, 0});
    ASSERT_EQ(enemy->WeaponRight->CurrentWeapon()->WeaponType(), eWeapon::Sword);
    ASSERT_EQ(enemy->WeaponLeft->CurrentWeapon()->WeaponType(), eWeapon::Shield);
    Seconds(1.1f);
    // The shield has no harmful volume; the sword's is on.
    EXPECT_TRUE(enemy->WeaponRight->CurrentWeapon()->m_EnableOnDamage[0]->ActiveSelf());
    EXPECT_TRUE(FlyingBullets().empty());
}

TEST_F(EnemyTest, BlastKillsInsideItsRadiusOnlyAndEachEnemyOnce) {
    auto* inside = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {7.9f, 0, 0});
    auto* edge = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {8, 0, 0});
    auto* above = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 7.95f, 0});  // 3D distance
    // The limit itself is outside: 7.9 and 7.95 are less than 8 and die, while the enemy at
    // exactly 8 lives.
    Game().TriggerExplosion({0, 0, 0}, 8);
    EXPECT_TRUE(inside->IsDead);
    EXPECT_FALSE(edge->IsDead);
    EXPECT_TRUE(above->IsDead);
    EXPECT_EQ(kills, 2);

    Game().TriggerExplosion({0, 0, 0}, 9);  // the survivor goes; the dead are not counted again
    inside->Die();
    EXPECT_TRUE(edge->IsDead);
    EXPECT_EQ(kills, 3);
}

TEST_F(EnemyTest, DeathShattersTheBodyHidesModelAndIndicatorAndCountsAfterMarkingDead) {
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    bool deadWhenCounted = false;
    // The handler reads IsDead at the moment of the event, which pins the order: mark dead first,
    // then count. It captures locals by reference and the event is static, so it must be removed
    // before the test returns.
    auto token = GameManager::OnEnemyKilled.Add([&] { deadWhenCounted = enemy->IsDead; });
    Breakable* body = enemy->m_Breakable.Get();
    // The pieces start hidden, so finding them active later can be put down to the death.
    ASSERT_FALSE(body->m_Pieces[0]->GetGameObject().ActiveSelf());

    enemy->Die();
    GameManager::OnEnemyKilled.Remove(token);
    EXPECT_TRUE(deadWhenCounted);
    EXPECT_FALSE(enemy->m_Animator->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy->m_Collider->Enabled());
    EXPECT_FALSE(enemy->m_CharacterCanvas->GetGameObject().ActiveSelf());
    for (auto& piece : body->m_Pieces) {
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
        EXPECT_FALSE(piece->IsKinematic());
    }

    // Dead enemies ignore the hero.
    Hero({1, 0, 0});
    // Longer than the 2 s cadence with the hero one unit away, so a living enemy would have fired.
    Seconds(3.0f);
    EXPECT_TRUE(FlyingBullets().empty());
}

TEST_F(EnemyTest, TheDeadAndTheFallenStopAtTheKillPlane) {
    Ground();
    // Its collider goes with its life: the body drops through the floor, and
    // would fall out of the world for good.
    auto* dead = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    dead->m_Rigidbody->SetUseGravity(true);
    Seconds(0.5f);
    dead->Die();
    Seconds(3.0f);
    const float deadAt = dead->GetTransform().Position().y;
    EXPECT_LE(deadAt, kKillPlaneHeight);
    // The lower bound shows that the body stopped soon after crossing the plane and did not keep
    // falling for the rest of the 3 s.
    EXPECT_GE(deadAt, kKillPlaneHeight - 1);

    // One knocked out of the arena is a kill, once, and falls no further.
    auto* falling = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {100, 0, 0});
    falling->m_Rigidbody->SetUseGravity(true);
    Seconds(3.0f);
    EXPECT_TRUE(falling->IsDead);
    // One kill from the direct call and one from the fall; crossing the plane did not count the
    // first enemy again.
    EXPECT_EQ(kills, 2);
    const float stoppedAt = falling->GetTransform().Position().y;
    EXPECT_LE(stoppedAt, kKillPlaneHeight);
    Seconds(1.0f);
    // Compared exactly, because a stopped body must not move at all.
    EXPECT_EQ(falling->GetTransform().Position().y, stoppedAt);
}

TEST_F(EnemyTest, ObstacleContactKillsInAnyGameState) {
    Game().SetGameState(eGameState::Completed);
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    enemy->m_Rigidbody->SetUseGravity(true);
    GameObject* spikes = Scene().CreateObject("Spikes");
    spikes->SetTag("Obstacle");
    spikes->GetTransform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, so its top is at y = 0, right under the enemy. It
    // reaches 2 units to each side, which keeps the second enemy at x = 10 clear of it.
    spikes->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    Seconds(0.5f);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(kills, 1);

    // Plain ground does nothing.
    Ground();
    auto* other = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {10, 0, 0});
    other->m_Rigidbody->SetUseGravity(true);
    Seconds(0.5f);
    EXPECT_FALSE(other->IsDead);
}

TEST_F(EnemyTest, AnIdleEnemySettlesItsIndicatorAndRackAndThenLeavesThemAlone) {
    Hero({20, 0, 0});  // out of every range
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    GameObject* idlePose = Scene().CreateObject("Idle Pose");
    idlePose->GetTransform().SetLocalRotation(math::Euler(30, 0, 0));
    enemy->m_WeaponIdleRotation = &idlePose->GetTransform();
    Seconds(4.0f);
    engine::Transform& rack = enemy->WeaponRight->GetTransform();
    EXPECT_TRUE(
        math::Approximately(rack.LocalRotation(), idlePose->GetTransform().LocalRotation(), 0.05f))
        << "arrived";
    CharacterCanvas& canvas = *enemy->m_CharacterCanvas;
    EXPECT_EQ(tweens.CountTarget(engine::TweenKey::Of(canvas)), 0) << "the empty fill ran out";
    // Comparing change counts catches an enemy that keeps writing the same rotation every frame,
    // which comparing the rotations themselves would miss.
    const uint32_t rackChanges = rack.ChangeCount();
    Seconds(1.0f);
    EXPECT_EQ(rack.ChangeCount(), rackChanges);
    EXPECT_EQ(tweens.CountTarget(engine::TweenKey::Of(canvas)), 0);

    // Filled by someone else while idle, then enabled again: told afresh.
    canvas.FillImage(1);
    // An idle enemy has already sent its dial to empty and does not repeat that, so the outside
    // fill would stay. Enabling it again must make it send the order once more.
    enemy->GetGameObject().SetActive(false);
    enemy->GetGameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_NEAR(canvas.FillAmount(), 0, 1e-4f);
}

TEST_F(EnemyTest, AnEnemyFacingAStillHeroStopsTurningAndLetsItsBodyRest) {
    Hero({0, 0, 4});  // in the attack range, straight behind the enemy's back
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    enemy->GetTransform().SetEulerAngles({0, 180, 0});
    Seconds(5.0f);
    EXPECT_GT(FacingDot(*enemy, {0, 0, 4}), 0.9999f);
    // The charge goes on and shots are fired during this second, yet none of that may write to the
    // enemy's transform once it faces the hero.
    const uint32_t changes = enemy->GetTransform().ChangeCount();
    Seconds(1.0f);
    EXPECT_EQ(enemy->GetTransform().ChangeCount(), changes);
    EXPECT_GT(FacingDot(*enemy, {0, 0, 4}), 0.9999f);
}

TEST_F(EnemyTest, IndicatorRotatorFollowsTheFill) {
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    Game().SetGameState(eGameState::Idle);  // the enemy leaves its indicator alone
    CharacterCanvas& canvas = *enemy->m_CharacterCanvas;
    for (float amount : {0.0f, 0.5f, 1.0f}) {
        canvas.FillImage(amount);
        Frames(10);  // the 0.1 s ease is over
        EXPECT_NEAR(canvas.FillAmount(), amount, 1e-4f);
        // The dial starts at 180 degrees and turns half a circle: 0 gives 180, 0.5 gives 270 and 1
        // gives 360.
        const engine::Quaternion expected = math::Euler(0, 0, amount * 180 + 180);
        EXPECT_TRUE(math::Approximately(canvas.m_Rotator->LocalRotation(), expected, 0.1f));
    }
}

}  // namespace
