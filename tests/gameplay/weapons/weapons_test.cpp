// Weapons: racks show the configured model, guns fire pooled bullets that fly
// in game time, stop at walls and at the kill plane and go back to the pool at the level reset,
// blades switch their harmful volumes, and the laser sight keeps its last line.

#include <gtest/gtest.h>

#include "gameplay/common/kill_plane.h"
#include "gameplay/weapons/gun_ray_cast.h"
#include "platform/render/line_renderer.h"
#include "tests/gameplay/enemies/combat_world.h"

using namespace combat_test;

namespace {

class WeaponsTest : public CombatWorld {};

TEST_F(WeaponsTest, RackShowsOnlyTheConfiguredModelAndKeepsTheLastCurrentOnNoMatch) {
    GameObject* hand = Scene().CreateObject("Hand");
    Weapons* rack = Rack(hand, {eWeapon::Pistol, eWeapon::Rifle, eWeapon::Pistol});
    Weapon* pistolA = rack->m_Weapons[0].Get();
    Weapon* rifle = rack->m_Weapons[1].Get();
    Weapon* pistolB = rack->m_Weapons[2].Get();
    EXPECT_EQ(rack->CurrentWeapon(), nullptr);

    struct Case {
        eWeapon set;
        bool pistols, rifle;
        Weapon* current;
    } cases[] = {
        {eWeapon::Rifle, false, true, rifle},
        {eWeapon::None, false, false, rifle},     // all hidden, the rifle stays current
        {eWeapon::Pistol, true, false, pistolB},  // several matches: the last is current
        {eWeapon::Knife, false, false, pistolB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.set));
        rack->SetWeapon(c.set);
        EXPECT_EQ(pistolA->GetGameObject().ActiveSelf(), c.pistols);
        EXPECT_EQ(pistolB->GetGameObject().ActiveSelf(), c.pistols);
        EXPECT_EQ(rifle->GetGameObject().ActiveSelf(), c.rifle);
        EXPECT_EQ(rack->CurrentWeapon(), c.current);
    }
}

TEST_F(WeaponsTest, GunFiresPooledBulletsThatFlyInGameTimeAndComeBackAtTheReset) {
    GameObject* shooter = Scene().CreateObject("Shooter");
    Weapons* rack = Rack(shooter, {eWeapon::Pistol});
    rack->SetWeapon(eWeapon::Pistol);
    shooter->GetTransform().SetEulerAngles({0, 90, 0});  // the muzzle looks along +x
    Weapon* gun = rack->CurrentWeapon();
    const Vector3 muzzle = gun->m_ShootPosition->Position();

    gun->Shoot(shooter);
    std::vector<Bullet*> flying = FlyingBullets();
    ASSERT_EQ(flying.size(), 1u);
    Bullet* bullet = flying[0];
    EXPECT_TRUE(engine::math::Approximately(bullet->GetTransform().Position(), muzzle));
    EXPECT_TRUE(engine::math::Approximately(bullet->direction, {1, 0, 0}));
    EXPECT_EQ(bullet->Shooter.Get(), shooter);

    // 16 units per second: 0.32 in a 0.02 s frame, a hundredth of that at time scale 0.01.
    struct Case {
        float timeScale, moved;
    } cases[] = {{1.0f, 0.32f}, {0.01f, 0.0032f}};
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        const float before = bullet->GetTransform().Position().x;
        Frames(1);
        EXPECT_NEAR(bullet->GetTransform().Position().x - before, c.moved, 1e-4f);
    }
    engine::Time::SetTimeScale(1);

    // The reset takes every lent bullet back; the next shot reuses one.
    Game().ResetGame();
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    const size_t pooled = Scene().FindObjectsOfType<Bullet>(true).size();
    gun->Shoot(shooter);
    gun->Shoot(shooter);
    EXPECT_EQ(Scene().FindObjectsOfType<Bullet>(true).size(), pooled);
}

TEST_F(WeaponsTest, BulletStopsAtWallsAndJumpVolumesButFliesThroughEnemies) {
    struct Case {
        const char* tag;
        bool stops;
    } cases[] = {{"Wall", true}, {"Jump", true}, {"Enemy", false}, {"Ground", false}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        z += 10;
        GameObject* thing = Scene().CreateObject(c.tag);
        thing->SetTag(c.tag);
        thing->GetTransform().SetPosition({0, 0, z + 2});
        thing->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.5f});
        GameObject* go = Pool().Dequeue(ePoolType::Bullet, {0, 0, z});
        ASSERT_TRUE(go);
        go->GetComponent<Bullet>()->Setup({0, 0, 1}, 16, nullptr);
        Frames(15);  // 4.8 units: through the volume
        EXPECT_EQ(!go->ActiveSelf(), c.stops);
        go->SetActive(false);
    }
}

TEST_F(WeaponsTest, ABulletShotDownPastEveryFloorStopsAtTheKillPlane) {
    GameObject* go = Pool().Dequeue(ePoolType::Bullet, {0, 0, 0});
    ASSERT_TRUE(go);
    go->GetComponent<Bullet>()->Setup({0, -1, 0}, 16, nullptr);
    Seconds(0.5f);  // 8 units down: still in the level
    EXPECT_TRUE(go->ActiveSelf());
    Seconds(0.5f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_GE(go->GetTransform().Position().y, kKillPlaneHeight - 1);
}

TEST_F(WeaponsTest, BladeSwitchesItsHarmfulVolumes) {
    GameObject* hand = Scene().CreateObject("Hand");
    Weapon* knife = Rack(hand, {eWeapon::Knife})->m_Weapons[0].Get();
    GameObject* second = Child(&knife->GetGameObject(), "Tip");
    knife->m_EnableOnDamage.push_back(second);
    for (bool on : {true, false, true}) {
        knife->ToggleDamage(on);
        for (auto& v : knife->m_EnableOnDamage)
            EXPECT_EQ(v->ActiveSelf(), on);
    }
    knife->Shoot(hand);  // a blade has no muzzle: nothing is fired
    EXPECT_TRUE(FlyingBullets().empty());
}

TEST_F(WeaponsTest, SightLineGoesToTheHitAndStaysWhenTheRayStopsHitting) {
    GameObject* wall = Scene().CreateObject("Wall");
    wall->GetTransform().SetPosition({0, 0, 10});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
    GameObject* gun = Scene().CreateObject("Gun");
    auto* sight = gun->AddComponent<GunRayCast>();
    auto* line = gun->AddComponent<engine::LineRenderer>();
    sight->m_LineRenderer = line;
    Frames(2);
    ASSERT_TRUE(sight->HasLine());
    ASSERT_EQ(line->PositionCount(), 2u);
    EXPECT_TRUE(engine::math::Approximately(line->GetPosition(1), {0, 0, 9.5f}, 1e-3f));
    EXPECT_TRUE(engine::math::Approximately(sight->LineEnd(), {0, 0, 9.5f}, 1e-3f));

    gun->GetTransform().SetEulerAngles({0, 180, 0});  // now it looks at nothing
    Frames(2);
    EXPECT_TRUE(engine::math::Approximately(sight->LineEnd(), {0, 0, 9.5f}, 1e-3f));
    EXPECT_TRUE(engine::math::Approximately(line->GetPosition(1), {0, 0, 9.5f}, 1e-3f));
}

}  // namespace
