// Hazards in a small physics world: an obstacle's endless path, a floor
// button setting off its breakables, spikes and spike wall and popping back
// up, wind that pushes only the hero, and an obstacle killing an enemy.

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/hazards/obstacle.h"
#include "gameplay/hazards/spike.h"
#include "gameplay/hazards/spike_wall.h"
#include "gameplay/hazards/trigger_button.h"
#include "gameplay/hazards/wind_area.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/time/time.h"
#include "tests/gameplay/enemies/combat_world.h"

using namespace combat_test;
namespace math = engine::math;

namespace {

bool ColorNear(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
}

class HazardsTest : public CombatWorld {
  protected:
    // A body tagged as the hero, floating where it is put.
    engine::Rigidbody* Floater(const std::string& tag, const Vector3& at) {
        GameObject* go = Scene().CreateObject(tag);
        go->SetTag(tag);
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->m_Radius = 0.3f;
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }
    // An inactive object holding one component of type T, to wire before
    // it is enabled as a template copy would be.
    template <typename T>
    T* Inactive(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = Child(parent, name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }
};

TEST_F(HazardsTest, AnObstacleGoesStartOriginEndAndBackForeverAndRestartsOnEnable) {
    GameObject* rail = Scene().CreateObject("Rail");
    rail->GetTransform().SetPosition({10, 0, 0});
    auto* obstacle = Inactive<Obstacle>("Obstacle", rail);
    GameObject* part = Child(&obstacle->GetGameObject(), "Part", {5, 5, 5});
    obstacle->m_ObjectToMove = &part->GetTransform();
    obstacle->m_StartPosition = {-3, 0, 0};
    obstacle->m_EndPosition = {3, 0, 0};
    obstacle->m_Speed = 2;
    obstacle->GetGameObject().SetActive(true);
    // 6 units at 2 per second: 3 s each way, through the parent's origin.
    EXPECT_TRUE(math::Approximately(part->GetTransform().LocalPosition(), {-3, 0, 0}));
    struct Case {
        float at;
        float x;
    } path[] = {{0.5f, -2}, {1.5f, 0}, {3, 3}, {4.5f, 0}, {6, -3}, {7.5f, 0}, {9, 3}};
    float now = 0;
    for (const Case& c : path) {
        Seconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(part->GetTransform().LocalPosition().x, c.x, 0.05f) << "at " << c.at << " s";
    }
    // A re-enable starts over from the start point.
    obstacle->GetGameObject().SetActive(false);
    obstacle->GetGameObject().SetActive(true);
    EXPECT_TRUE(math::Approximately(part->GetTransform().LocalPosition(), {-3, 0, 0}));
    Seconds(1.5f);
    EXPECT_NEAR(part->GetTransform().LocalPosition().x, 0, 0.05f);
}

TEST_F(HazardsTest, TheHerosStepsOnAButtonBreakAndActivateEveryTimeAndEachPopsUpFiveSecondsLater) {
    // The button: a trigger volume with a cap, a breakable, a spike and a
    // spike wall.
    GameObject* buttonObject = Child(nullptr, "Button");
    buttonObject->SetActive(false);
    buttonObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* button = buttonObject->AddComponent<TriggerButton>();
    auto* cap = Child(buttonObject, "Cap")->AddComponent<engine::MeshRenderer>();
    button->m_ButtonMesh = cap;
    auto* fx = Child(buttonObject, "Fx")->AddComponent<engine::ParticleSystem>();
    fx->m_PlayOnAwake = false;
    fx->m_Looping = false;
    button->m_PressedFx = fx;
    Breakable* crate = MakeBreakable(nullptr, {{0.3f, 0, 0}});
    int explosions = 0;
    crate->OnExplode.Add([&] { ++explosions; });
    button->m_Breakables = {crate};

    auto* spike = Inactive<Spike>("Spike");
    spike->GetTransform().SetPosition({0, 0, 20});
    spike->GetTransform().SetRotation(math::Euler(0, 90, 0));
    auto* spikeBody = spike->GetGameObject().AddComponent<engine::Rigidbody>();
    spikeBody->m_UseGravity = false;
    spike->GetGameObject().AddComponent<engine::BoxCollider>();
    spike->m_Rigidbody = spikeBody;
    auto* wall = Inactive<SpikeWall>("Wall");
    wall->GetTransform().SetPosition({0, 0, -20});
    GameObject* tooth = Child(&wall->GetGameObject(), "Tooth");
    wall->m_Traps = {&tooth->GetTransform()};
    wall->m_TargetPosition = {0, 0, 2};
    button->m_Traps = {spike, wall};
    spike->GetGameObject().SetActive(true);
    wall->GetGameObject().SetActive(true);
    buttonObject->SetActive(true);
    EXPECT_EQ(spikeBody->MaxAngularVelocity(), engine::Rigidbody::kUnlimited);

    // The hero walks onto it.
    engine::Rigidbody* hero = Floater("Player", {0, 0, 0});
    Frames(2);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(explosions, 0);  // the cap is still going down
    Seconds(0.25f);
    EXPECT_TRUE(math::Approximately(cap->GetTransform().LocalScale(), {1, 0.5f, 1}, 1e-3f));
    EXPECT_TRUE(ColorNear(cap->GetMaterial()->MainColor(), {0, 1, 0, 1}));
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(spike->m_IsActivated);
    // About the spike's own right axis, 0.02 s × 10 radians per second.
    Frames(1);
    const Vector3 right = spike->GetTransform().Right();
    EXPECT_GT(std::abs(right.z), 0.99f);
    EXPECT_TRUE(math::Approximately(spikeBody->AngularVelocity(), right * 0.2f, 1e-3f));
    // The wall's tooth thrusts out and is back within 0.75 s.
    Seconds(0.3f);
    EXPECT_GT(tooth->GetTransform().LocalPosition().z, 1);
    Seconds(0.5f);
    EXPECT_NEAR(tooth->GetTransform().LocalPosition().z, 0, 1e-3f);

    // Off, and back on 2 s after the first press: everything goes off again.
    hero->GetTransform().SetPosition({0, 0, 5});
    Seconds(0.9f);
    hero->GetTransform().SetPosition({0, 0, 0});
    Seconds(0.3f);
    EXPECT_EQ(explosions, 2);
    EXPECT_TRUE(math::Approximately(cap->GetTransform().LocalScale(), {1, 0.5f, 1}, 1e-3f));
    // The first press's own reset, 5 s after it, pops the cap up under the
    // hero; the second press's does the same 2 s later.
    Seconds(3.0f);
    EXPECT_TRUE(math::Approximately(cap->GetTransform().LocalScale(), {1, 1, 1}, 1e-3f));
    EXPECT_TRUE(ColorNear(cap->GetMaterial()->MainColor(), {1, 0, 0, 1}));
    // The shared material is untouched: the fades work on the cap's own copy.
    EXPECT_TRUE(cap->HasOwnMaterial());
}

TEST_F(HazardsTest, ASpikeWallThrustsInHalfASecondAndIsBackAQuarterLaterFromWhereverItStands) {
    auto* wall = Inactive<SpikeWall>("Wall");
    GameObject* a = Child(&wall->GetGameObject(), "A", {0, 0, 0});
    GameObject* b = Child(&wall->GetGameObject(), "B", {1, 0, 0});
    wall->m_Traps = {&a->GetTransform(), &b->GetTransform()};
    wall->m_TargetPosition = {0, 0, 2};
    wall->GetGameObject().SetActive(true);
    ASSERT_EQ(wall->m_IntialPosition.size(), 2u);
    EXPECT_TRUE(math::Approximately(wall->m_IntialPosition[1], {1, 0, 0}));
    auto at = [](GameObject* go) { return go->GetTransform().LocalPosition(); };

    wall->ActivateTrap();
    Seconds(0.5f);
    EXPECT_TRUE(math::Approximately(at(a), {0, 0, 2}, 1e-3f));
    EXPECT_TRUE(math::Approximately(at(b), {0, 0, 2}, 1e-3f));
    Seconds(0.25f);
    EXPECT_TRUE(math::Approximately(at(a), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(math::Approximately(at(b), {1, 0, 0}, 1e-3f));

    // Set off again half-way out: it restarts from there and still comes home.
    wall->ActivateTrap();
    Seconds(0.2f);
    const float halfWay = at(a).z;
    EXPECT_GT(halfWay, 0.5f);
    wall->ActivateTrap();
    Seconds(0.5f);
    EXPECT_TRUE(math::Approximately(at(a), {0, 0, 2}, 1e-3f));
    Seconds(0.25f);
    EXPECT_TRUE(math::Approximately(at(a), {0, 0, 0}, 1e-3f));
}

TEST_F(HazardsTest, WindPushesOnlyTheHeroByItsImpulseOnEveryStepInside) {
    auto* wind = Inactive<WindArea>("Wind");
    wind->GetTransform().SetRotation(math::Euler(0, 90, 0));  // forward: +x
    auto* volume = wind->GetGameObject().AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->m_Size = {40, 4, 40};
    wind->m_Force = 1;
    wind->GetGameObject().SetActive(true);
    engine::Rigidbody* hero = Floater("Player", {0, 0, 0});
    engine::Rigidbody* enemy = Floater("Enemy", {0, 0, 3});
    engine::Rigidbody* bullet = Floater("Bullet", {0, 0, -3});
    Frames(3);
    const float before = hero->Velocity().x;
    EXPECT_GT(before, 0.5f);
    EXPECT_TRUE(math::Approximately(wind->GetTransform().Forward(), {1, 0, 0}, 1e-3f));
    Frames(1);
    // Mass 1: one unit of speed more per step, along the area's forward (world x).
    EXPECT_NEAR(hero->Velocity().x - before, 1, 1e-3f);
    EXPECT_NEAR(hero->Velocity().z, 0, 1e-3f);
    EXPECT_TRUE(math::Approximately(enemy->Velocity(), {0, 0, 0}));
    EXPECT_TRUE(math::Approximately(bullet->Velocity(), {0, 0, 0}));

    // In slow motion the hero shortens the step with the time scale: the
    // step gets its share of the impulse, so the push per second of game
    // time stays what it was.
    engine::Time::SetTimeScale(0.5f);
    engine::Time::SetFixedDeltaTime(0.01f);
    const float slow = hero->Velocity().x;
    Frames(1);
    EXPECT_NEAR(hero->Velocity().x - slow, 0.5f, 1e-3f);
}

TEST_F(HazardsTest, AnEnemyInAnObstaclesPathDies) {
    Ground();
    Hero({0, 0, -15});
    auto* enemy = MakeEnemy<Enemy_Ranged>(eEnemyType::Pistol, {0, 0, 0});
    auto* obstacle = Inactive<Obstacle>("Saw");
    obstacle->GetTransform().SetPosition({0, 1, 0});
    GameObject* blade = Child(&obstacle->GetGameObject(), "Blade");
    blade->SetTag("Obstacle");
    blade->AddComponent<engine::BoxCollider>()->m_Size = {0.6f, 0.6f, 0.6f};
    auto* body = blade->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    obstacle->m_ObjectToMove = &blade->GetTransform();
    obstacle->m_StartPosition = {-4, 0, 0};
    obstacle->m_EndPosition = {4, 0, 0};
    obstacle->m_Speed = 4;
    obstacle->GetGameObject().SetActive(true);
    EXPECT_FALSE(enemy->IsDead);
    Seconds(2);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(kills, 1);
}

}  // namespace

namespace {

// A session made without tweens (a tool, a bare test engine): hazards jump
// to where their motion would end, and a press still sets off its traps.
class CountingTrap : public Trap {
  public:
    int activations = 0;
    void ActivateTrap() override {
        Trap::ActivateTrap();
        ++activations;
    }
};

TEST(HazardsWithoutTweens, APressStillSetsOffItsTrapsAndNothingMoves) {
    engine::EngineContext::Scope scope;
    engine::Engine world;
    engine::Scene& scene = world.GetScene();
    GameObject* buttonObject = scene.CreateObject("Button");
    auto* button = buttonObject->AddComponent<TriggerButton>();
    GameObject* capObject = scene.CreateObject("Cap", &buttonObject->GetTransform());
    auto* cap = capObject->AddComponent<engine::MeshRenderer>();
    button->m_ButtonMesh = cap;
    auto* trap = scene.CreateObject("Trap")->AddComponent<CountingTrap>();
    auto* wall = scene.CreateObject("Wall")->AddComponent<SpikeWall>();
    GameObject* tooth = scene.CreateObject("Tooth", &wall->GetTransform());
    wall->m_Traps = {&tooth->GetTransform()};
    wall->m_TargetPosition = {0, 0, 2};
    button->m_Traps = {trap, wall};
    GameObject* obstacleObject = scene.CreateObject("Obstacle");
    obstacleObject->SetActive(false);
    auto* obstacle = obstacleObject->AddComponent<Obstacle>();
    GameObject* part = scene.CreateObject("Part", &obstacleObject->GetTransform());
    obstacle->m_ObjectToMove = &part->GetTransform();
    obstacle->m_StartPosition = {-3, 0, 0};
    obstacle->m_Speed = 2;
    obstacleObject->SetActive(true);

    button->ButtonPressed();
    EXPECT_EQ(trap->activations, 1);
    EXPECT_TRUE(
        math::Approximately(cap->GetTransform().LocalScale(), button->m_PressedTargetScale));
    EXPECT_TRUE(math::Approximately(tooth->GetTransform().LocalPosition(), {0, 0, 0}));
    EXPECT_TRUE(math::Approximately(part->GetTransform().LocalPosition(), {-3, 0, 0}));
}

}  // namespace
