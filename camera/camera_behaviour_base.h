#pragma once
// CameraBehaviourBase: the framework's camera rig. A chain of authored
// transforms ends in the scene camera:
//
//   rig root         world position and rotation   FollowTarget, RotateWithTarget
//   RotatorTransform local Euler angles            the framing of each game state
//   HandTransform    local position                the framing of each game state
//   ZoomTransform    local position on its forward the game's zoom
//   m_Camera         local pose                    LookAt, ResetCameraLocal, shake
//
// On every game-state change (and every level load, as Idle) the rig tweens
// the rotator and the hand to the framing GameConfig holds for that state. A
// subclass supplies CameraUpdate, run at the moment UpdateMethod selects.
//
// The first transition sets the tween library's default so that every tween
// made afterwards ignores the time scale: camera moves, button presses and
// coin flights run in real time while the game is slowed down.

#include "framework/config/camera_records.h"
#include "framework/config/camera_shake_data.h"
#include "framework/config/e_game_state.h"
#include "framework/config/e_update_method.h"
#include "framework/singletons/singleton.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/routines/routine.h"

class CameraBehaviour;

namespace QuillfenSDK {

class CameraBehaviourBase : public Singleton<CameraBehaviour> {
  public:
    bool IsShakeAllowed = true;
    eUpdateMethod UpdateMethod = eUpdateMethod::EveryFrame;
    engine::Ref<engine::Transform> RotatorTransform;
    engine::Ref<engine::Transform> HandTransform;
    engine::Ref<engine::Transform> ZoomTransform;
    bool CameraInPosition = false;
    bool Offset = false;

    // The scene camera: authored, or the first camera on the rig or below it.
    engine::Camera* MainCamera() const { return m_Camera.Get(); }

    // GameConfig's camera records, read on every use.
    static const CameraMouvementsData& CameraSettings();
    static const CameraZoomData& CameraZoom();
    static const CameraPositionsData& Positions();

    void SetPosition(eGameState i_GameState);
    void SetPositionInstantly(eGameState i_GameState);
    void ApplyPosition(const CameraPosition& i_Position, const CameraTransition& i_Transition);
    void ApplyPositionInstantly(const CameraPosition& i_Position);

    void FollowTarget(const engine::Vector3& i_Target);
    void FollowTarget(const engine::Transform& i_Target);
    void LookAt(const engine::Transform& i_Target);
    void RotateWithTarget(const engine::Transform& i_Target);
    void ResetCameraLocal();
    // Strictly inside the screen; depth is not considered.
    bool IsOnScreen(const engine::Vector3& i_Position);
    void OnCompleteTween();
    // The fixed step length when the camera steps with physics, else the
    // last frame's scaled duration.
    float TimeStep() const;

    // Starts a shake, replacing a running one where it stands.
    void DoShakeRoutine(const CameraShakeData& i_Shake);

    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;
    virtual void CameraUpdate() {}

    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    engine::Ref<engine::Camera> m_Camera;

    // Scratch of the follow and on-screen computations.
    float m_DummyPosX = 0, m_DummyPosY = 0, m_DummyPosZ = 0;
    engine::Quaternion m_DummyLookRotation{1, 0, 0, 0};
    engine::Vector2 m_DummyScreenPoint{0, 0};

    // Shake state.
    engine::RoutineHandle m_ShakeRoutine;
    float m_TimeLeft = 0;
    float m_PositionShakeMagnitude = 0;
    float m_RotationShakeMagnitude = 0;
    float m_ShakeX = 0, m_ShakeY = 0, m_ShakeZ = 0;

  protected:
    CameraBehaviourBase() = default;
    CameraBehaviourBase(const CameraBehaviourBase&) = default;

  private:
    void resetCamera();
    void gameStateChangeCallback();
    engine::Routine ShakeRoutine(CameraShakeData shake);
    void ResetCameraPose();
    engine::Vector3 ShakeOffsets(float magnitude, const engine::Vector3& axis);
};

}  // namespace QuillfenSDK
