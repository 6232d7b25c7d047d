/*
 * Sets up a running combat scene from JSON written to a temporary directory and gives derived
 * tests the means to fill it and move time on. The fixture's constructor points the global
 * services at its own members, registers the component types, loads the scene and starts play; its
 * destructor undoes this in an order that matters. The builders assemble breakables and enemies
 * while inactive and enable them when their references are set. Tests then step the engine by
 * whole frames and read the results from the objects or from the kill counter.
 */
#pragma once
// A small level for the enemy, weapon and breakable tests: the engine at one
// 0.02 s physics step per frame, physics, tweens, a pool of bullets made from
// authored data, the game manager playing a level whose hero is a plain
// tagged body, and builders for enemies, racks and breakables wired like the
// shipped templates.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_base.h"
#include "framework/game_manager/level_source.h"
#include "framework/managers/spine_components.h"
#include "framework/pool/pool_manager.h"
#include "framework/storage/storage_manager_base.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/breakables/breakables_registration.h"
#include "gameplay/enemies/character_canvas.h"
#include "gameplay/enemies/enemies_registration.h"
#include "gameplay/enemies/enemy_melee.h"
#include "gameplay/enemies/enemy_ranged.h"
#include "gameplay/weapons/bullet.h"
#include "gameplay/weapons/weapon.h"
#include "gameplay/weapons/weapons.h"
#include "gameplay/weapons/weapons_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/headless_world.h"
#include "tests/support/test_support.h"

namespace combat_test {

using engine::GameObject;
using engine::Vector3;
using QuillfenSDK::GameManager;

// Both the clock's step and the divisor in Seconds, so the two must agree. Seconds adds a half
// before cutting to an int, so that a quotient just under a whole number does not lose a frame:
// 0.64 s gives 32 frames and 0.7 s gives 35.
inline constexpr float kStep = 0.02f;

// The hero as far as enemies are concerned: something with a transform.
class HeroStandIn : public engine::Component {};

class StandInLevel : public QuillfenSDK::LevelBase {
  public:
    // Empty until a test calls Hero, so in tests without a hero PlayerComponent returns an empty
    // reference.
    engine::Ref<engine::Component> hero;
    engine::Ref<engine::Component> PlayerComponent() const override { return hero; }
};

using NoLevels = testsupport::NoLevels;

// Pistol: both ranges 6, a shot every 2 s. Knife: notices at 10, stabs at 2.
inline constexpr const char* kGameConfig = R"({"type": "GameConfig", "GamePlay": {
    "EnemyPistolSettings": {"RotationSpeed": 5, "Speed": 5, "AttackCooldown": 2,
                            "DetectionRange": 6, "AttackRange": 6, "RightWeapon": 1},
    "EnemyRifleSettings": {"RotationSpeed": 5, "Speed": 5, "AttackCooldown": 2,
                           "DetectionRange": 6, "AttackRange": 6, "RightWeapon": 3},
    "EnemyKnifeSettings": {"RotationSpeed": 5, "Speed": 5, "AttackCooldown": 1,
                           "DetectionRange": 10, "AttackRange": 2, "RightWeapon": 2},
    "EnemySwordAndShieldSettings": {"RotationSpeed": 5, "Speed": 5, "AttackCooldown": 1,
                           "DetectionRange": 10, "AttackRange": 2, "RightWeapon": 6,
                           "LeftWeapon": 7}}})";

// Everything global that the constructor sets has its counterpart in the destructor. A new global
// hook needs both, or it leaks into the next test in the same process.
class CombatWorld : public ::testing::Test {
  protected:
    CombatWorld() {
        // The three files must be on disk before the database root is set and the scene is loaded,
        // as the scene refers to the bullet template by its path under that root.
        testsupport::WriteFile(dir.Path() / "GameConfig.json", kGameConfig);
        testsupport::WriteFile(dir.Path() / "prefabs/bullet.json", R"({"type": "Template",
            "objects": [{"id": 1, "name": "Bullet", "tag": "Bullet", "components": [
                {"type": "Rigidbody", "m_IsKinematic": true, "m_UseGravity": false},
                {"type": "SphereCollider", "m_IsTrigger": true, "m_Radius": 0.1},
                {"type": "Bullet"}]}]})");
        testsupport::WriteFile(dir.Path() / "scene.json", R"({"type": "Template", "objects": [
            {"id": 1, "name": "PoolManager", "components": [{"type": "PoolManager",
              "PoolItemsDefinition": {"keyData": [2], "valueData": [
                {"Template": "prefabs/bullet.json", "InitialQuantity": 2}]}}]},
            {"id": 2, "name": "GameManager", "components": [{"type": "GameManager"}]}]})");
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        // Drops a configuration left by an earlier test, so that the settings written above are
        // the ones in use.
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
        // The scene and the bullet template name their components by type, so the types have to be
        // registered before LoadScene builds anything from them.
        engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
        QuillfenSDK::RegisterSpineComponents(r);
        engine::RegisterPhysicsComponents(r);
        RegisterWeaponComponents(r);
        RegisterBreakableComponents(r);
        RegisterEnemyComponents(r);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(engine::LoadScene(engine::AssetDatabase::Global(), "scene.json", Scene()));
        // Gives the loaded managers a first frame before the code below reaches them through their
        // instances.
        engine.Frame();
        GameObject* levelObject = Scene().CreateObject("Level");
        level = levelObject->AddComponent<StandInLevel>();
        // The level is in place before the state turns to Playing, so nothing that reacts to the
        // state finds the game without one.
        Game().CurrentLevel = level;
        Game().SetGameState(eGameState::Playing);
        killed = GameManager::OnEnemyKilled.Add([this] { ++kills; });
    }
    // The kill listener captures this fixture and goes first. The engine is shut down explicitly
    // because members are destroyed only after this body has run. Without that call, components
    // would still be alive when the level source, the store and the configuration are taken away
    // from under them.
    ~CombatWorld() override {
        GameManager::OnEnemyKilled.Remove(killed);
        engine.Shutdown();
        QuillfenSDK::LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        QuillfenSDK::GameConfig::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }

    engine::Scene& Scene() { return engine.GetScene(); }
    GameManager& Game() { return *GameManager::Instance(); }
    QuillfenSDK::PoolManager& Pool() { return *QuillfenSDK::PoolManager::Instance(); }

    // A null parent puts the object at the root, where the local position is also the world
    // position.
    GameObject* Child(GameObject* parent, const std::string& name, const Vector3& local = {}) {
        GameObject* go = Scene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        go->GetTransform().SetLocalPosition(local);
        return go;
    }

    GameObject* Hero(const Vector3& position) {
        GameObject* go = Scene().CreateObject("Hero");
        go->SetTag("Player");
        go->GetTransform().SetPosition(position);
        // Enemies get their target through the level, so this assignment is what makes the object
        // the hero. A second call replaces the first hero in the level but leaves its object in
        // the scene.
        level->hero = go->AddComponent<HeroStandIn>();
        return go;
    }

    // A static slab whose top is at y = 0.
    GameObject* Ground() {
        GameObject* go = Scene().CreateObject("Ground");
        go->SetTag("Ground");
        // The box is 1 unit high and centred on its object, so a centre at -0.5 puts the top at 0.
        // It has no Rigidbody and therefore stays put.
        go->GetTransform().SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
        return go;
    }

    // A weapon model; guns get a muzzle looking along the model's forward,
    // blades a harmful volume that starts switched off.
    Weapon* MakeWeapon(GameObject* rack, eWeapon type) {
        GameObject* go = Child(rack, "Weapon" + std::to_string(int(type)));
        auto* w = go->AddComponent<Weapon>();
        w->m_WeaponType = type;
        // Every type other than these two takes the blade branch, and that includes the shield.
        if (type == eWeapon::Pistol || type == eWeapon::Rifle) {
            // The muzzle is half a unit along the model's own z axis, so it turns with the weapon.
            w->m_ShootPosition = &Child(go, "Muzzle", {0, 0, 0.5f})->GetTransform();
        } else {
            GameObject* blade = Child(go, "Blade");
            blade->SetTag("Obstacle");
            blade->SetActive(false);
            // The weapon holds the blade in the list of objects it enables while doing damage. The
            // blade starts inactive, so touching an idle weapon does not count as a hit.
            w->m_EnableOnDamage = {blade};
        }
        return w;
    }
    Weapons* Rack(GameObject* parent, std::initializer_list<eWeapon> models) {
        // Set off from the parent to one side and at about hand height. With the enemy at the
        // origin, a pistol's muzzle is at (0.4, 1, 0.7).
        GameObject* go = Child(parent, "Rack", {0.4f, 1, 0.2f});
        auto* rack = go->AddComponent<Weapons>();
        for (eWeapon m : models)
            rack->m_Weapons.push_back(MakeWeapon(go, m));
        return rack;
    }

    // A breakable with fragments at the given local positions.
    Breakable* MakeBreakable(GameObject* parent, std::initializer_list<Vector3> pieces) {
        GameObject* go = Child(parent, "Breakable");
        go->SetActive(false);  // enabled once wired, as a template copy would be
        auto* b = go->AddComponent<Breakable>();
        GameObject* look = Child(go, "Intact");
        // An empty object stands for the intact look, since tests only ask whether it is active.
        b->m_DisableOnExplode = {look};
        int i = 0;
        for (const Vector3& p : pieces) {
            // The position is local to the breakable and also gives the direction in which the
            // fragment is thrown, so {0, 0, 0} makes one that only goes up.
            GameObject* piece = Child(go, "Piece" + std::to_string(i++), p);
            piece->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            auto* body = piece->AddComponent<engine::Rigidbody>();
            // Without gravity a fragment's velocity after an explosion comes from the impulse
            // alone, and tests can compare it with exact numbers.
            body->m_UseGravity = false;
            b->m_Pieces.push_back(body);
        }
        // Enabling comes last because it is what hides the fragments and makes them kinematic.
        // Pieces added after this would miss that.
        go->SetActive(true);
        return b;
    }

    // An enemy wired as in the shipped templates: body, model with animator,
    // breakable body, indicator and a right-hand rack with every model its
    // kind might show.
    template <typename T>
    T* MakeEnemy(eEnemyType type, const Vector3& position) {
        // T must be an enemy component with the fields assigned below. The type is passed
        // separately because one class serves several kinds, such as pistol and rifle for the
        // ranged one, and the caller has to choose a pair that fits.
        GameObject* go = Scene().CreateObject("Enemy");
        go->SetActive(false);  // enabled once wired, as a template copy would be
        go->SetTag("Enemy");
        go->GetTransform().SetPosition(position);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Keeps collisions from tipping the enemy over. Gravity is off too, so it stays at its
        // height in tests that have no Ground.
        body->m_Constraints = engine::kFreezeRotation;
        body->m_UseGravity = false;
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        // The object's origin is at the feet, so the capsule is lifted by 1 to cover the body.
        capsule->m_Center = {0, 1, 0};
        GameObject* model = Child(go, "Model");
        auto* animator = model->AddComponent<engine::Animator>();
        GameObject* canvas = Child(go, "Canvas", {0, 2.5f, 0});
        auto* indicator = canvas->AddComponent<CharacterCanvas>();
        indicator->m_Rotator = &Child(canvas, "Rotator")->GetTransform();

        auto* enemy = go->AddComponent<T>();
        // The kind is set while the object is still inactive, so the enemy already knows it when
        // its enable handlers run.
        enemy->EnemyType = type;
        enemy->m_Rigidbody = body;
        enemy->m_Collider = capsule;
        enemy->m_Animator = animator;
        enemy->m_CharacterCanvas = indicator;
        // Nested inside the enemy, with its own inactive phase. Its object is marked active on
        // return, but it takes effect only when the enemy itself is enabled at the end.
        enemy->m_Breakable = MakeBreakable(go, {{0.3f, 1, 0}, {-0.3f, 1, 0}});
        enemy->WeaponRight =
            Rack(model, {eWeapon::Pistol, eWeapon::Rifle, eWeapon::Knife, eWeapon::Sword});
        enemy->WeaponLeft = Rack(model, {eWeapon::Shield});
        go->SetActive(true);
        return enemy;
    }

    // Bullets lent by the pool and still flying.
    std::vector<Bullet*> FlyingBullets() { return Scene().FindObjectsOfType<Bullet>(); }

    // Each frame advances the game by one kStep, so n frames are n × 0.02 s at time scale 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    // Frames covering the given seconds of game time at time scale 1.
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }

    // The order of these members matters, as they are destroyed from the last to the first.
    // Physics and tweens are built on the engine and must go before it, while the directory, level
    // source and store were there first and outlast it.
    testsupport::TempDir dir;
    NoLevels levels;
    // Kept in memory, so progress or money stored by one test cannot reach another through a file.
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    engine::Engine engine{std::make_unique<engine::HeadlessClock>(kStep)};
    engine::PhysicsWorld physics{engine};
    engine::TweenManager tweens{&engine};
    // Owned by the scene, not by the fixture. It is valid from the end of the constructor until
    // the engine is shut down.
    StandInLevel* level = nullptr;
    // Counts since the fixture was built. A test that runs several rounds has to set it back to 0
    // itself.
    int kills = 0;
    engine::Event<>::Token killed;
};

}  // namespace combat_test
