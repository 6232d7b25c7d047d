// An enemy's bullet reaching the hero calls the hero's death entry and fails
// the level; the hero's own bullet passes through it.

#include <gtest/gtest.h>

#include "gameplay/hero/player_behavior.h"
#include "platform/physics/capsule_collider.h"
#include "tests/gameplay/enemies/combat_world.h"

using namespace combat_test;

namespace {

class BulletHitsHero : public CombatWorld {
  protected:
    PlayerBehavior* MakeHero(const Vector3& at) {
        GameObject* go = Scene().CreateObject("Hero");
        go->SetActive(false);
        go->SetTag("Player");
        go->GetTransform().SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->m_Constraints = engine::kFreezeRotation;
        body->m_UseGravity = false;
        go->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
        auto* hero = go->AddComponent<PlayerBehavior>();
        hero->m_Rigidbody = body;
        go->SetActive(true);
        level->hero = hero;
        return hero;
    }
    int failed = 0;
    engine::Event<>::Token token = GameManager::OnLevelFailed.Add([this] { ++failed; });
    ~BulletHitsHero() override { GameManager::OnLevelFailed.Remove(token); }
};

TEST_F(BulletHitsHero, AnEnemyShotKillsTheHeroOnceAndFailsTheLevel) {
    PlayerBehavior* hero = MakeHero({0, 0, 0});
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 5});
    // The muzzle sits at hand height: aim it level at the hero's body.
    enemy->WeaponRight->GetTransform().SetLocalPosition({0, 1, 0.4f});
    // A standing hero slows game time right down (to 0.01): start the enemy
    // nearly charged and give the shot its many frames.
    enemy->m_ShootCooldown = 1.99f;
    for (int i = 0; i < 30000 && !hero->IsDead; ++i)
        Frames(1);
    EXPECT_TRUE(hero->IsDead);
    EXPECT_EQ(failed, 1);
    Frames(3000);  // more shots may arrive; nothing more happens
    EXPECT_EQ(failed, 1);
}

TEST_F(BulletHitsHero, TheHerosOwnBulletPassesThrough) {
    PlayerBehavior* hero = MakeHero({0, 0, 0});
    GameObject* go = Pool().Dequeue(ePoolType::Bullet, {0, 1, -2});
    go->GetComponent<Bullet>()->Setup({0, 0, 1}, 16, &hero->GetGameObject());
    // The hero slows game time while it stands: give the bullet time to pass.
    for (int i = 0; i < 30000 && go->GetTransform().Position().z < 2.0f; ++i)
        Frames(1);
    EXPECT_GE(go->GetTransform().Position().z, 2.0f);
    EXPECT_FALSE(hero->IsDead);
}

}  // namespace
