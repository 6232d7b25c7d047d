#pragma once
// A camera rig on a headless engine: root (the rig) > rotator > hand > zoom
// > camera, with GameConfig framings for Idle and Playing.

#include <gtest/gtest.h>

#include "camera/camera_behaviour.h"
#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager_base.h"
#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/null/null_renderer.h"
#include "platform/storage/settings_store.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/test_support.h"

namespace cameratest {

class NoLevels : public QuillfenSDK::LevelSource {
  public:
    bool IsDebugMode() const override { return false; }
    bool ShowInterstitialsOnLevelCompleted() const override { return false; }
    bool ShowInterstitialsOnLevelFailed() const override { return false; }
    const engine::GameObject* CurrentLevelTemplate() const override { return nullptr; }
    void UpdateColorScheme() const override {}
};

// Idle: rotator (10, 0, 0), hand (0, 1, -2), after 0.3 s over 0.5 s.
// Playing: rotator (40, 0, 0), hand (0, 10, -10), after 0.3 s over 0.5 s.
inline const char* kConfig = R"({"type": "GameConfig",
  "Camera": {
    "CameraMouvements": {"MouvementSpeed": 5, "LookAtSpeed": 10},
    "CameraPositions": {"CameraPositions": {
      "keyData": [0, 1],
      "valueData": [
        {"CameraPosition": {"Rotation": [10, 0, 0], "Position": [0, 1, -2]},
         "CameraTransation": {"Delay": 0.3, "Durration": 0.5, "EaseType": 1}},
        {"CameraPosition": {"Rotation": [40, 0, 0], "Position": [0, 10, -10]},
         "CameraTransation": {"Delay": 0.3, "Durration": 0.5, "EaseType": 1}}]}}}})";

class CameraFixture : public ::testing::Test {
  protected:
    explicit CameraFixture(const char* config = kConfig) {
        testsupport::WriteFile(dir.Path() / "GameConfig.json", config);
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
    }
    ~CameraFixture() override {
        engine.Shutdown();
        QuillfenSDK::LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        QuillfenSDK::GameConfig::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }

    // Builds the rig with a rig component of type T (CameraBehaviour or a
    // test subclass) and runs one frame so that it has started.
    template <typename T = CameraBehaviour>
    T* MakeRig() {
        engine::Scene& scene = engine.GetScene();
        engine::GameObject* root = scene.CreateObject("Rig");
        root->SetActive(false);
        engine::GameObject* rotator = scene.CreateObject("Rotator");
        engine::GameObject* hand = scene.CreateObject("Hand");
        engine::GameObject* zoom = scene.CreateObject("Zoom");
        engine::GameObject* cam = scene.CreateObject("Camera");
        rotator->GetTransform().SetParent(&root->GetTransform(), false);
        hand->GetTransform().SetParent(&rotator->GetTransform(), false);
        zoom->GetTransform().SetParent(&hand->GetTransform(), false);
        cam->GetTransform().SetParent(&zoom->GetTransform(), false);
        camera = cam->AddComponent<engine::Camera>();
        T* rig = root->AddComponent<T>();
        rig->RotatorTransform = &rotator->GetTransform();
        rig->HandTransform = &hand->GetTransform();
        rig->ZoomTransform = &zoom->GetTransform();
        root->SetActive(true);
        // The game manager starts (and resets the game to Idle) first.
        QuillfenSDK::GameManager::Instance();
        engine.Frame();
        return rig;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    testsupport::TempDir dir;
    NoLevels levels;
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    engine::Engine engine;
    engine::TweenManager tweens{&engine};
    engine::ScriptedInput* script = new engine::ScriptedInput();
    engine::InputSystem input{engine, std::unique_ptr<engine::InputBackend>(script)};
    engine::NullRenderer renderer{engine};
    engine::Camera* camera = nullptr;
};

}  // namespace cameratest
