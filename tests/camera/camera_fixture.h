#pragma once
// A camera rig on a headless engine: root (the rig) > rotator > hand > zoom
// > camera, with GameConfig framings for Idle and Playing.

#include <gtest/gtest.h>

#include "camera/camera_behaviour.h"
#include "framework/game_manager/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "tests/support/headless_world.h"

namespace cameratest {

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

class CameraFixture : public ::testing::Test, public testsupport::HeadlessWorld {
  protected:
    explicit CameraFixture(const char* config = kConfig) : testsupport::HeadlessWorld(config) {}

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

    engine::Camera* camera = nullptr;
};

}  // namespace cameratest
