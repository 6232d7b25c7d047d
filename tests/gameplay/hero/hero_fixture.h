/*
 * Builds a complete small game for each test and takes it down again afterwards. The constructor
 * writes the config, templates and scene to a temporary folder, points the global services at
 * them, loads the scene, runs one frame and sets the state to Playing. Tests then add ground and a
 * hero through the helpers and move time on frame by frame. Much of the set-up lives in globals,
 * such as the asset root, the level source, the store and the layer names, so the destructor must
 * reset them or they would leak into the next test.
 */
#pragma once
// A small world for the hero's tests: the engine with physics, tweens and
// scripted input, a game manager without level templates, a pool of dots and
// bullets made from authored data, ground on the ground layer, and a hero
// wired like the shipped one (body, model, swords, gun, aim marker, preview,
// breakable body).

#include <gtest/gtest.h>

#include <string>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_source.h"
#include "framework/managers/spine_components.h"
#include "framework/pool/pool_manager.h"
#include "framework/storage/storage_manager_base.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/breakables/breakables_registration.h"
#include "gameplay/enemies/enemies_registration.h"
#include "gameplay/hero/custom_path_renderer.h"
#include "gameplay/hero/hero_registration.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/weapons/weapons_registration.h"
#include "input/input_manager.h"
#include "input/input_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/trail_renderer.h"
#include "platform/storage/settings_store.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/headless_world.h"
#include "tests/support/test_support.h"

namespace hero_test {

using engine::GameObject;
using engine::Vector3;
using QuillfenSDK::GameManager;
using QuillfenSDK::InputManager;

// These are layer indices, not masks: objects take them as they are, while the hero's layer fields
// need them shifted into a bit.
inline constexpr int kGroundLayer = 8;
inline constexpr int kEnemyLayer = 10;

using NoLevels = testsupport::NoLevels;

// The scene is loaded and playing before a derived fixture's constructor body runs, so that body
// can already create objects and call Hero or Pool.
class HeroWorld : public ::testing::Test {
  protected:
    explicit HeroWorld(int inputType = 0) {
        testsupport::WriteFile(dir.Path() / "GameConfig.json",
                               R"({"type": "GameConfig", "Input": {"DragSensitivity": [1, 1],
                "InputThreshold": 0, "InputType": )" +
                                   std::to_string(inputType) + "}}");
        testsupport::WriteFile(dir.Path() / "prefabs/dot.json",
                               R"({"type": "Template", "objects": [{"id": 1, "name": "Dot"}]})");
        testsupport::WriteFile(dir.Path() / "prefabs/bullet.json", R"({"type": "Template",
            "objects": [{"id": 1, "name": "Bullet", "tag": "Bullet",
                         "components": [{"type": "Bullet"}]}]})");
        // The two lists pair up by position: key 2 gets the bullet template with two copies, key 7
        // the dot template with four. Template paths are relative to the asset root set below.
        testsupport::WriteFile(dir.Path() / "scene.json", R"({"type": "Template", "objects": [
            {"id": 1, "name": "PoolManager", "components": [{"type": "PoolManager",
              "PoolItemsDefinition": {"keyData": [2, 7], "valueData": [
                {"Template": "prefabs/bullet.json", "InitialQuantity": 2},
                {"Template": "prefabs/dot.json", "InitialQuantity": 4}]}}]},
            {"id": 2, "name": "GameManager", "components": [{"type": "GameManager"}]},
            {"id": 3, "name": "InputManager", "components": [{"type": "InputManager"}]}]})");
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
        // The scene and templates name their components as text, so the types must be registered
        // before LoadScene looks them up.
        engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
        QuillfenSDK::RegisterSpineComponents(r);
        QuillfenSDK::RegisterInputComponents(r);
        engine::RegisterPhysicsComponents(r);
        RegisterHeroComponents(r);
        RegisterWeaponComponents(r);
        RegisterBreakableComponents(r);
        RegisterEnemyComponents(r);
        engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        // An ASSERT would not compile here, since it returns a value-less statement that a
        // constructor does not allow; a failed load is recorded and the constructor carries on.
        EXPECT_TRUE(engine::LoadScene(engine::AssetDatabase::Global(), "scene.json", Scene()));
        engine.Frame();
        // Set after the first frame, so nothing the managers do while starting can overwrite it.
        Game().SetGameState(eGameState::Playing);
    }
    // The engine shuts down while the level source and store are still installed, so components
    // can use them to the end. Both are members that die after this body, so the global pointers
    // to them are cleared here and never dangle.
    ~HeroWorld() override {
        PlayerBehavior::ScreenPointToRay = nullptr;
        engine.Shutdown();
        QuillfenSDK::LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        QuillfenSDK::GameConfig::ResetInstance();
        engine::LayerMask::ResetNames();
        engine::AssetDatabase::Global().SetRoot({});
    }

    engine::Scene& Scene() { return engine.GetScene(); }
    // This and the two accessors below dereference the instance unchecked, so they rely on
    // scene.json having loaded its managers.
    GameManager& Game() { return *GameManager::Instance(); }
    InputManager& Input() { return *InputManager::Instance(); }
    QuillfenSDK::PoolManager& Pool() { return *QuillfenSDK::PoolManager::Instance(); }

    GameObject* Child(GameObject* parent, const std::string& name, const Vector3& local = {}) {
        GameObject* go = Scene().CreateObject(name, &parent->GetTransform());
        go->GetTransform().SetLocalPosition(local);
        return go;
    }

    // A static slab whose top is at the given height.
    GameObject* Ground(float top) {
        GameObject* go = Scene().CreateObject("Ground");
        go->SetTag("Ground");
        go->SetLayer(kGroundLayer);
        // The slab is one unit thick, so its centre lies half a unit below the top: a top of 0
        // puts the centre at -0.5 and the slab from -1 to 0. It reaches 20 units each way along x
        // and z.
        go->GetTransform().SetPosition({0, top - 0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        return go;
    }

    // The hero at a position, wired as in the shipped template.
    PlayerBehavior* Hero(const Vector3& position = {0, 0, 0}) {
        GameObject* go = Scene().CreateObject("Hero");
        go->SetTag("Player");
        go->GetTransform().SetPosition(position);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // With rotation frozen, a collision can push the hero but not tip it over.
        body->SetConstraints(engine::kFreezeRotation);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        GameObject* model = Child(go, "Model");
        auto* animator = model->AddComponent<engine::Animator>();
        GameObject* swordA = Child(model, "Sword L");
        GameObject* swordB = Child(model, "Sword R");
        GameObject* gun = Child(model, "Gun", {0.3f, 1, 0.4f});
        gun->SetActive(false);
        // Not below the hero: it is put under the finger in world space.
        GameObject* cube = Scene().CreateObject("Aim Marker");
        cube->SetActive(false);
        // The preview is a root object too, so its dots and marker are not carried along when the
        // hero moves.
        GameObject* preview = Scene().CreateObject("Preview");
        GameObject* end = Child(preview, "End Marker");
        end->SetActive(false);
        GameObject* trail = Child(go, "Trail", {0, 1, 0});
        heroTrail = trail->AddComponent<engine::TrailRenderer>();
        GameObject* shards = Child(go, "Breakable");
        auto* breakable = shards->AddComponent<Breakable>();

        // The references are filled in before any further frame runs, so the hero's first frame
        // finds them all set.
        auto* hero = go->AddComponent<PlayerBehavior>();
        hero->m_Rigidbody = body;
        hero->m_Animator = animator;
        hero->m_Swords = {swordA, swordB};
        hero->m_Gun = &gun->GetTransform();
        hero->m_Cube = cube;
        hero->m_Breakble = breakable;
        hero->m_Trail = heroTrail;
        // Each mask has a single bit: 1 << 8 is 256 for the ground and 1 << 10 is 1024 for
        // enemies. Objects from Ground sit on the first of these layers.
        hero->m_GroundLayer = 1u << kGroundLayer;
        hero->m_AimLayer = 1u << kEnemyLayer;
        auto* renderer = preview->AddComponent<CustomPathRenderer>();
        renderer->m_EndObject = end;
        hero->m_PathRenderer = renderer;
        return hero;
    }

    // The limit is on the squared length, so a vector counts as still when it is shorter than
    // about 0.001.
    static bool Still(const Vector3& v) { return engine::math::SqrMagnitude(v) < 1e-6f; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }

    // Null until Hero is called; a second call points it at the newer hero's trail.
    engine::TrailRenderer* heroTrail = nullptr;
    testsupport::TempDir dir;
    NoLevels levels;
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    // Members are built in this order and destroyed in reverse. The engine must come before the
    // physics, tweens and input that attach to it, and after the folder, levels and store, which
    // therefore outlive it.
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    engine::TweenManager tweens{&engine};
    // The input system below takes ownership of this object; the raw pointer stays so tests can
    // script input. It must be declared first, because the next initializer reads it.
    engine::ScriptedInput* script = new engine::ScriptedInput();
    engine::InputSystem input{engine, std::unique_ptr<engine::InputBackend>(script)};
};

}  // namespace hero_test
