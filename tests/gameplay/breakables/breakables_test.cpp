// Breakables: fragments thrown outward and upward, the intact look and its
// collider, bombs set off by bullets and the hero with a blast that kills
// inside its radius only, and windows that shatter once and clear away.

#include <gtest/gtest.h>

#include "gameplay/breakables/bomb.h"
#include "gameplay/breakables/breakable_window.h"
#include "gameplay/common/kill_plane.h"
#include "platform/render/particle_system.h"
#include "tests/gameplay/enemies/combat_world.h"

using namespace combat_test;
namespace math = engine::math;

namespace {

class BreakablesTest : public CombatWorld {};

TEST_F(BreakablesTest, FragmentImpulseIsOutwardPlusUp) {
    struct Case {
        Vector3 local, impulse;
    } cases[] = {
        {{1, 0, 0}, {5, 5, 0}},
        {{0, 0, 0}, {0, 5, 0}},  // no outward direction at the origin
        {{0, 3, 4}, {0, 8, 4}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(math::Approximately(Breakable::FragmentImpulse(c.local, 5), c.impulse));
}

TEST_F(BreakablesTest, ExplodeThrowsTheFragmentsHidesTheLookAndTellsItsListeners) {
    GameObject* box = Scene().CreateObject("Box");
    auto* collider = box->AddComponent<engine::BoxCollider>();
    Breakable* b = MakeBreakable(box, {{1, 0, 0}, {0, 0, 0}});
    b->m_Collider = collider;
    b->m_DisableColliderOnExplode = true;
    b->m_Pieces[0]->SetMass(2);
    int heard = 0;
    b->OnExplode.Add([&] { ++heard; });

    // Intact after enable: fragments hidden and kinematic, the look shown.
    for (auto& p : b->m_Pieces) {
        EXPECT_FALSE(p->GetGameObject().ActiveSelf());
        EXPECT_TRUE(p->IsKinematic());
    }
    b->Explode();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(b->m_DisableOnExplode[0]->ActiveSelf());
    EXPECT_FALSE(collider->Enabled());
    // Impulse 5 × (outward + up) over the fragment's mass.
    EXPECT_TRUE(math::Approximately(b->m_Pieces[0]->Velocity(), {2.5f, 2.5f, 0}, 1e-3f));
    EXPECT_TRUE(math::Approximately(b->m_Pieces[1]->Velocity(), {0, 5, 0}, 1e-3f));
    Frames(5);
    EXPECT_GT(b->m_Pieces[0]->GetTransform().Position().x, 1.2f);

    // Hide: the look comes back, the collider the explosion switched off does not.
    b->Hide();
    EXPECT_TRUE(b->m_DisableOnExplode[0]->ActiveSelf());
    EXPECT_FALSE(b->m_Pieces[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(collider->Enabled());

    b->Explode();  // no flag: it shatters again in full
    EXPECT_EQ(heard, 2);
}

TEST_F(BreakablesTest, FragmentsFallenPastTheKillPlaneArePutAwayAndTheRestFlyOn) {
    GameObject* edge = Scene().CreateObject("Ledge");
    edge->GetTransform().SetPosition({0, kKillPlaneHeight + 2, 0});
    Breakable* b = MakeBreakable(edge, {{1, 0, 0}, {-1, 0, 0}});
    b->m_Pieces[0]->m_UseGravity = true;  // falls off the level
    b->Explode();
    Seconds(3.0f);
    engine::Rigidbody* fallen = b->m_Pieces[0].Get();
    EXPECT_FALSE(fallen->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fallen->IsKinematic());
    EXPECT_TRUE(b->m_Pieces[1]->GetGameObject().ActiveSelf());

    // A new explosion throws every fragment again.
    b->Explode();
    EXPECT_TRUE(fallen->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fallen->IsKinematic());
}

class BombTest : public CombatWorld {
  protected:
    // A bomb at the origin: a trigger sphere and its breakable.
    Bomb* MakeBomb() {
        GameObject* go = Scene().CreateObject("Bomb");
        go->SetActive(false);
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* bomb = go->AddComponent<Bomb>();
        bomb->m_Breakable = MakeBreakable(go, {{0.3f, 0, 0}});
        GameObject* blast = Scene().CreateObject("Blast");
        bomb->m_ParticlesTransform = &blast->GetTransform();
        auto* fx = Child(blast, "Fire")->AddComponent<engine::ParticleSystem>();
        fx->m_PlayOnAwake = false;
        fx->m_Looping = false;
        bomb->m_BombParticles = {fx};
        go->SetActive(true);
        return bomb;
    }
    // Something flying into the bomb from 3 units away.
    GameObject* Incoming(const char* tag) {
        GameObject* go = Scene().CreateObject(tag);
        go->SetTag(tag);
        go->GetTransform().SetPosition({-3, 0, 0});
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->m_UseGravity = false;
        body->SetVelocity({15, 0, 0});
        return go;
    }
};

TEST_F(BombTest, BulletOrHeroSetsItOffAndTheBlastKillsStrictlyInsideTheRadius) {
    for (const char* tag : {"Bullet", "Player"}) {
        SCOPED_TRACE(tag);
        kills = 0;
        Bomb* bomb = MakeBomb();
        auto* near = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {7.9f, 0, 0});
        auto* edge = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {8, 0, 0});
        GameObject* thing = Incoming(tag);
        Frames(15);
        EXPECT_TRUE(near->IsDead);
        EXPECT_FALSE(edge->IsDead);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(bomb->m_Breakable->m_DisableOnExplode[0]->ActiveSelf());
        EXPECT_TRUE(math::Approximately(bomb->m_ParticlesTransform->Position(), {0, 0, 0}));
        EXPECT_TRUE(bomb->m_BombParticles[0]->IsPlaying());
        for (GameObject* go :
             {&bomb->GetGameObject(), &near->GetGameObject(), &edge->GetGameObject(), thing})
            Scene().DestroyImmediate(go);
    }
}

TEST_F(BombTest, OtherThingsDoNotSetItOffAndADisabledBombStopsListening) {
    Bomb* bomb = MakeBomb();
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {2, 0, 0});
    Incoming("Ball");
    Frames(15);
    EXPECT_FALSE(enemy->IsDead);

    bomb->GetGameObject().SetActive(false);
    bomb->m_Breakable->Explode();  // its breakable is still there; the bomb no longer blasts
    EXPECT_FALSE(enemy->IsDead);
}

TEST_F(BreakablesTest, WindowShattersOnceFromTheHitPointAndItsShardsClearAfterALittleWhile) {
    GameObject* room = Scene().CreateObject("Room");
    GameObject* window = Child(room, "Window", {0, 1, 5});
    window->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.1f});
    auto* pane = window->AddComponent<BreakableWindow>();
    pane->m_Force = 300;
    GameObject* shattered = Child(window, "Shattered");
    for (float x : {-0.5f, 0.5f}) {
        GameObject* shard = Child(shattered, "Shard", {x, 0, 0});
        shard->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.05f});
        shard->AddComponent<engine::Rigidbody>()->m_UseGravity = false;
    }
    shattered->SetActive(false);
    pane->m_DestroyedObject = shattered;

    // A bullet flies in through the pane's trigger... the pane is solid, so a
    // bullet's trigger sphere reaches it as a trigger overlap.
    GameObject* bullet = Pool().Dequeue(ePoolType::Bullet, {0, 1, 3});
    bullet->GetComponent<Bullet>()->Setup({0, 0, 1}, 16, nullptr);
    for (int i = 0; i < 20 && !pane->m_Broken; ++i)
        Frames(1);
    ASSERT_TRUE(pane->m_Broken);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_TRUE(shattered->ActiveSelf());
    EXPECT_EQ(shattered->GetTransform().Parent(), &room->GetTransform());
    EXPECT_TRUE(math::Approximately(shattered->GetTransform().Position(), {0, 1, 5}));
    // Pushed away from the bullet, which came from -z (a force: seen after a step).
    Frames(1);
    for (engine::Transform* shard : shattered->GetTransform().Children())
        EXPECT_GT(shard->GetGameObject().GetComponent<engine::Rigidbody>()->Velocity().z, 0.1f);

    // A second hit does nothing; the shards go 0.7 s after the first.
    pane->Destroy({0, 1, 5});
    EXPECT_FALSE(window->ActiveSelf());
    Seconds(0.64f);
    EXPECT_TRUE(shattered->ActiveSelf());
    Seconds(0.06f);
    EXPECT_FALSE(shattered->ActiveSelf());
}

TEST_F(BreakablesTest, WindowBreaksOnContactAtTheFirstContactPoint) {
    GameObject* window = Scene().CreateObject("Window");
    window->GetTransform().SetPosition({0, 1, 5});
    window->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.1f});
    auto* pane = window->AddComponent<BreakableWindow>();
    GameObject* ball = Scene().CreateObject("Box");
    ball->GetTransform().SetPosition({0, 1, 3});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->m_UseGravity = false;
    body->SetVelocity({0, 0, 10});
    Frames(20);
    EXPECT_TRUE(pane->m_Broken);  // no shattered copy authored: it only goes
    EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
