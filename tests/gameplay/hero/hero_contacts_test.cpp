// What the hero's contacts and trigger overlaps do: the melee kill and its
// speed threshold, bullets (its own and others'), gun pick-ups, boxes,
// obstacles and the finish.

#include "gameplay/enemies/enemy_ranged.h"
#include "gameplay/weapons/bullet.h"
#include "platform/log/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"
#include "tests/gameplay/hero/hero_fixture.h"

namespace hero_test {
namespace {

using engine::Time;

// Calls the hero's contact and trigger handlers directly, so each test sees the outcome of a
// single call without waiting for physics to bring two bodies together. The helpers make a tagged
// partner at x = 20, well away from the hero, and Touch or Enter hands it over as a collision or
// an overlap. The tests then read the result from the hero, its animator, the partner and the game
// state. Deaths depend on that state, which the base fixture leaves at Playing, so a test that
// changes it sets it back before it expects a death.
class HeroContacts : public HeroWorld {
  protected:
    HeroContacts() {
        hero = Hero({0, 5, 0});
        hero->m_Rigidbody->SetUseGravity(false);
    }
    GameObject* Tagged(const std::string& tag, bool trigger = false) {
        GameObject* go = Scene().CreateObject(tag);
        go->SetTag(tag);
        go->GetTransform().SetPosition({20, 0, 0});
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(trigger);
        return go;
    }
    Enemy* AnEnemy() {
        GameObject* go = Tagged("Enemy");
        return go->AddComponent<Enemy_Ranged>();
    }
    // Only the partner's object and collider are filled in; the rest of the collision keeps its
    // defaults. The lookup by the base Collider type finds the sphere that Tagged added.
    void Touch(GameObject* other) {
        engine::Collision c;
        c.gameObject = other;
        c.collider = other->GetComponent<engine::Collider>();
        hero->OnCollisionEnter(c);
    }
    void Enter(GameObject* other) {
        hero->OnTriggerEnter(*other->GetComponent<engine::Collider>());
    }
    // The collider is a trigger even when the bullet is later handed over through Touch: the
    // handler called decides the route, not this flag. The shooter passed to Setup is what tells
    // the hero's own bullet from another's.
    Bullet* ABullet(GameObject* shooter) {
        GameObject* go = Tagged("Bullet", true);
        auto* bullet = go->AddComponent<Bullet>();
        bullet->Setup({1, 0, 0}, 16, shooter);
        return bullet;
    }
    PlayerBehavior* hero = nullptr;
};

// The limit is strict: a velocity of (1, 0, 0) has squared speed 1 and spares the enemy, while
// 1.01 gives 1.0201 and kills it. Both touches use the same enemy, so the first must leave it
// alive.
TEST_F(HeroContacts, AnEnemyDiesOnlyWhenTheHeroIsFasterThanOne) {
    Enemy* enemy = AnEnemy();
    hero->m_Rigidbody->SetVelocity({1, 0, 0});  // squared speed exactly 1
    Touch(&enemy->GetGameObject());
    EXPECT_FALSE(enemy->IsDead);

    // Starting from 0.3 shows that the kill itself brings the time scale to the 0.4 checked below.
    Time::SetTimeScale(0.3f);
    hero->m_Rigidbody->SetVelocity({1.01f, 0, 0});
    Touch(&enemy->GetGameObject());
    EXPECT_TRUE(enemy->IsDead);
    // The kill replaces the velocity outright: nothing of the 1.01 along x is left.
    EXPECT_EQ(hero->m_Rigidbody->Velocity(), Vector3(0, -10, 0));
    EXPECT_NEAR(Time::TimeScale(), 0.4f, 1e-6f);
    EXPECT_TRUE(hero->m_Animator->IsTriggerSet("Punch"));
    EXPECT_FALSE(hero->m_Animator->GetBool("Run"));
}

TEST_F(HeroContacts, SuccessiveKillsCycleThroughThreeStrikes) {
    const int expected[] = {0, 1, 2, 0};
    for (int index : expected) {
        Enemy* enemy = AnEnemy();
        hero->m_Rigidbody->SetVelocity({0, 0, 3});
        Touch(&enemy->GetGameObject());
        EXPECT_EQ(hero->m_Animator->GetInteger("AttackIndex"), index);
    }
    // The counter runs on past the third strike and only the animator's index wraps: counts 0, 1,
    // 2, 3 give 0, 1, 2, 0, and four kills leave it at 4.
    EXPECT_EQ(hero->m_AttackIndex, 4);
}

TEST_F(HeroContacts, OnlyOthersBulletsKillAndOnlyWhilePlaying) {
    GameObject* enemyObject = Tagged("Shooter");
    struct Case {
        const char* what;
        GameObject* shooter;
        eGameState state;
        bool trigger;
        bool dies;
    };
    // The one deadly case comes last because nothing in the loop clears IsDead, so a death any
    // earlier would carry over into the cases after it.
    const Case cases[] = {
        {"own bullet, contact", &hero->GetGameObject(), eGameState::Playing, false, false},
        {"own bullet, trigger", &hero->GetGameObject(), eGameState::Playing, true, false},
        {"enemy bullet after the win", enemyObject, eGameState::Completed, true, false},
        {"enemy bullet, contact", enemyObject, eGameState::Playing, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().SetGameState(c.state);
        Bullet* bullet = ABullet(c.shooter);
        if (c.trigger)
            Enter(&bullet->GetGameObject());
        else
            Touch(&bullet->GetGameObject());
        EXPECT_EQ(hero->IsDead, c.dies);
    }
    // A bullet-tagged object that is no bullet is ignored.
    hero->IsDead = false;
    Game().SetGameState(eGameState::Playing);
    Touch(Tagged("Bullet"));
    EXPECT_FALSE(hero->IsDead);
}

TEST_F(HeroContacts, AGunByContactKeepsTheSwordsAndByTriggerHidesThem) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "contact");
        // Both marks of a pick-up are undone before each round, so the second round does not pass
        // on what the first left behind.
        hero->m_HasGun = false;
        hero->ToggleSwords(true);
        GameObject* gun = Tagged("Gun", trigger);
        if (trigger)
            Enter(gun);
        else
            Touch(gun);
        EXPECT_TRUE(hero->m_HasGun);
        EXPECT_FALSE(gun->ActiveSelf());
        EXPECT_TRUE(hero->m_Gun->GetGameObject().ActiveSelf());
        // This is the one difference between the routes: after a contact the swords are still
        // shown, after a trigger they are hidden.
        EXPECT_EQ(hero->m_Swords[0]->ActiveSelf(), !trigger);
    }
}

TEST_F(HeroContacts, BoxesShatterAndObstaclesKillWhilePlaying) {
    for (bool trigger : {false, true}) {
        GameObject* box = Tagged("Box", trigger);
        auto* breakable = box->AddComponent<Breakable>();
        int exploded = 0;
        breakable->OnExplode.Add([&] { ++exploded; });
        trigger ? Enter(box) : Touch(box);
        EXPECT_EQ(exploded, 1) << (trigger ? "trigger" : "contact");
    }
    // The harmless touches come first, since a hero already dead could not show that a finished
    // level protects it.
    Game().SetGameState(eGameState::Completed);
    Touch(Tagged("Obstacle"));
    Enter(Tagged("Obstacle", true));
    EXPECT_FALSE(hero->IsDead);
    Game().SetGameState(eGameState::Playing);
    Enter(Tagged("Obstacle", true));
    EXPECT_TRUE(hero->IsDead);
}

TEST_F(HeroContacts, ATaggedObjectWithoutItsComponentIsReportedAndIgnored) {
    // The capture has to exist before the touches to record what they log. Tagged names each
    // object after its tag, which is why the same word appears twice in each expected message.
    engine::LogCapture log;
    hero->m_Rigidbody->SetVelocity({0, 0, 3});
    Touch(Tagged("Enemy"));
    Enter(Tagged("Box", true));
    EXPECT_TRUE(log.Contains("'Enemy' is tagged \"Enemy\" but has no Enemy component"));
    EXPECT_TRUE(log.Contains("'Box' is tagged \"Box\" but has no Breakable component"));
    // At squared speed 9 the hero is fast enough to kill, yet a tag without the component does not
    // count as a strike.
    EXPECT_EQ(hero->m_AttackIndex, 0);
}

TEST_F(HeroContacts, TheFinishWinsWithEnemiesAliveAndTheTutorialVolumePauses) {
    int completed = 0;
    auto token = GameManager::OnLevelCompleted.Add([&] { ++completed; });
    AnEnemy();
    Enter(Tagged("Finish", true));
    // The event is static and the callback holds a reference to a local counter, so it must be
    // removed before the test ends.
    GameManager::OnLevelCompleted.Remove(token);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Game().GameState(), eGameState::Completed);
    EXPECT_FALSE(hero->m_Swords[1]->ActiveSelf());
    EXPECT_TRUE(hero->m_Animator->IsTriggerSet("Victory"));
    EXPECT_FALSE(heroTrail->Emitting());

    // The level is already completed here, so the pause does not depend on the state being
    // Playing.
    Enter(Tagged("Tutorial", true));
    EXPECT_TRUE(Game().IsPaused);
}

}  // namespace
}  // namespace hero_test
