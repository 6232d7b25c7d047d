/*
 * Moves the camera rig between authored framings and provides the per-step moves that a
 * CameraUpdate can be built from. Game-state changes and level loads go through SetPosition, which
 * looks the framing up in the configuration and hands it to ApplyPosition as two tweens, one on
 * the rotator and one on the hand. The follow, look and rotate steps each close a share of the
 * remaining gap, scaled by TimeStep. The shake is a routine that writes the scene camera's local
 * pose, which LookAt and ResetCameraLocal change too, so these compete when used together.
 */
#include "camera/camera_behaviour_base.h"

#include "camera/camera_behaviour.h"
#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"

namespace QuillfenSDK {

namespace {

// Missing configuration reads as the construction defaults (the asset's own
// lookup has already said what is wrong).
const CameraVariablesEditor& CameraRecords() {
    // Static because callers return references into it; a local would leave them dangling.
    static const CameraVariablesEditor kDefaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->Camera : kDefaults;
}

}  // namespace

const CameraMouvementsData& CameraBehaviourBase::CameraSettings() {
    return CameraRecords().CameraMouvements;
}
const CameraZoomData& CameraBehaviourBase::CameraZoom() {
    return CameraRecords().ZoomData;
}
const CameraPositionsData& CameraBehaviourBase::Positions() {
    return CameraRecords().CameraPositions;
}

// ---- Life cycle --------------------------------------------------------------

void CameraBehaviourBase::OnEnable() {
    SetPosition(eGameState::Idle);
    // Each Add here has its Remove in OnDisable with the same method and object, so a disabled rig
    // gets no more events.
    GameManagerBase::OnLevelLoaded.Add<&CameraBehaviourBase::resetCamera>(this);
    GameManagerBase::OnGameStateChange.Add<&CameraBehaviourBase::gameStateChangeCallback>(this);
}

void CameraBehaviourBase::OnStart() {
    Singleton<CameraBehaviour>::OnStart();
    // An authored camera is kept; the search only fills an empty reference.
    if (!m_Camera) m_Camera = GetGameObject().GetComponentInChildren<engine::Camera>();
}

void CameraBehaviourBase::OnDisable() {
    Singleton<CameraBehaviour>::OnDisable();
    GameManagerBase::OnLevelLoaded.Remove<&CameraBehaviourBase::resetCamera>(this);
    GameManagerBase::OnGameStateChange.Remove<&CameraBehaviourBase::gameStateChangeCallback>(this);
}

void CameraBehaviourBase::resetCamera() {
    SetPosition(eGameState::Idle);
}

void CameraBehaviourBase::gameStateChangeCallback() {
    // The event carries no argument, so the state is read from the game manager at the time of the
    // call.
    SetPosition(GameManager::Instance()->GameState());
}

// Exactly one of the three entry points drives the camera.
void CameraBehaviourBase::OnUpdate() {
    if (UpdateMethod == eUpdateMethod::EveryFrame) CameraUpdate();
}
void CameraBehaviourBase::OnFixedUpdate() {
    if (UpdateMethod == eUpdateMethod::EveryPhysicsStep) CameraUpdate();
}
void CameraBehaviourBase::OnLateUpdate() {
    if (UpdateMethod == eUpdateMethod::AfterFrame) CameraUpdate();
}

float CameraBehaviourBase::TimeStep() const {
    // Chosen by the same field that picks the entry point, so the step length fits the rate at
    // which CameraUpdate runs.
    if (UpdateMethod == eUpdateMethod::EveryPhysicsStep) return engine::Time::FixedDeltaTime();
    return engine::Time::DeltaTime();
}

// ---- Framings ------------------------------------------------------------------

void CameraBehaviourBase::SetPosition(eGameState i_GameState) {
    // Cleared even when the state has no framing of its own. Only the completion of a hand tween
    // sets it again.
    CameraInPosition = false;
    const CameraState* state = Positions().GetCameraPosition(i_GameState);
    if (!state) return;  // the running transition, if any, finishes on its own
    ApplyPosition(state->CameraPosition, state->CameraTransation);
}

void CameraBehaviourBase::SetPositionInstantly(eGameState i_GameState) {
    if (const CameraState* state = Positions().GetCameraPosition(i_GameState))
        ApplyPositionInstantly(state->CameraPosition);
}

void CameraBehaviourBase::ApplyPosition(const CameraPosition& i_Position,
                                        const CameraTransition& i_Transition) {
    engine::Transform* rotator = RotatorTransform.Get();
    engine::Transform* hand = HandTransform.Get();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Tweens still running on these transforms go first; left alive, they would write the same
    // rotation and position as the new ones.
    if (rotator) tweens.KillTarget(*rotator, false);
    if (hand) tweens.KillTarget(*hand, false);
    // From here on, for the whole run, tweens made without an update mode of
    // their own ignore the time scale.
    tweens.SetDefaultIgnoreTimeScale(true);
    if (rotator) {
        tweens.RotateLocal(*rotator, i_Position.Rotation, i_Transition.Durration)
            .SetEase(i_Transition.EaseType)
            .SetDelay(i_Transition.Delay);
    }
    if (hand) {
        // The tween can outlive the rig, so the callback holds a Ref and resolves it on completion
        // instead of capturing a bare pointer.
        engine::Ref<CameraBehaviourBase> self(this);
        // Only the hand reports completion. The rotator's tween has the same duration and delay,
        // so one callback stands for both.
        tweens.MoveLocal(*hand, i_Position.Position, i_Transition.Durration)
            .SetEase(i_Transition.EaseType)
            .SetDelay(i_Transition.Delay)
            .OnComplete([self] {
                if (CameraBehaviourBase* rig = self.Get()) rig->OnCompleteTween();
            });
    }
}

// Writes the same local values the tweens aim for, without making a tween or touching
// CameraInPosition.
void CameraBehaviourBase::ApplyPositionInstantly(const CameraPosition& i_Position) {
    if (engine::Transform* rotator = RotatorTransform.Get())
        rotator->SetLocalEulerAngles(i_Position.Rotation);
    if (engine::Transform* hand = HandTransform.Get()) hand->SetLocalPosition(i_Position.Position);
}

void CameraBehaviourBase::OnCompleteTween() {
    CameraInPosition = true;
}

// ---- Per-step operations -------------------------------------------------------

void CameraBehaviourBase::FollowTarget(const engine::Vector3& i_Target) {
    const CameraMouvementsData& s = CameraSettings();
    // The share of the gap closed this step, before the per-axis multipliers. A speed of 5 over
    // 0.02 s gives 0.1; a multiplier of 0.5 makes that 0.05, so an axis at 0 with its target at 10
    // moves to 0.5. A multiplier of 0 holds the axis still.
    float k = s.MouvementSpeed * TimeStep();
    engine::Transform& root = GetTransform();
    engine::Vector3 current = root.Position();
    m_DummyPosX = engine::math::Lerp(current.x, i_Target.x, k * s.MouvementSpeedVectorMultiply.x);
    m_DummyPosZ = engine::math::Lerp(current.z, i_Target.z, k * s.MouvementSpeedVectorMultiply.z);
    m_DummyPosY = engine::math::Lerp(current.y, i_Target.y, k * s.MouvementSpeedVectorMultiply.y);
    root.SetPosition({m_DummyPosX, m_DummyPosY, m_DummyPosZ});
}

void CameraBehaviourBase::FollowTarget(const engine::Transform& i_Target) {
    FollowTarget(i_Target.Position());
}

void CameraBehaviourBase::LookAt(const engine::Transform& i_Target) {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    engine::Transform& t = camera->GetTransform();
    engine::Vector3 direction = engine::math::Normalized(i_Target.Position() - t.Position());
    m_DummyLookRotation = engine::math::LookRotation(direction, engine::math::kUp);
    // The clamp stops a long frame from turning past the target: a speed of 10 over 0.25 s gives
    // 2.5, which becomes 1, and the camera faces the target at once.
    t.SetRotation(
        engine::math::Slerp(t.Rotation(), m_DummyLookRotation,
                            engine::math::Clamp01(CameraSettings().LookAtSpeed * TimeStep())));
}

void CameraBehaviourBase::RotateWithTarget(const engine::Transform& i_Target) {
    engine::Transform& root = GetTransform();
    // Copies the target's orientation, not the direction to it, and turns the rig root, so the
    // whole chain below swings round with it.
    root.SetRotation(engine::math::Slerp(
        root.Rotation(), i_Target.Rotation(),
        engine::math::Clamp01(CameraSettings().RotateWithTargetSpeed * TimeStep())));
}

void CameraBehaviourBase::ResetCameraLocal() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    engine::Transform& t = camera->GetTransform();
    // Shares LookAtSpeed with LookAt, so the camera eases back at the same rate as it turns away.
    float k = engine::math::Clamp01(CameraSettings().LookAtSpeed * TimeStep());
    t.SetLocalPosition(engine::math::Lerp(t.LocalPosition(), engine::Vector3{0, 0, 0}, k));
    t.SetLocalRotation(engine::math::Lerp(t.LocalRotation(), engine::math::kIdentity, k));
}

bool CameraBehaviourBase::IsOnScreen(const engine::Vector3& i_Position) {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return false;
    engine::Vector3 p = camera->WorldToScreenPoint(i_Position);
    // Stored whether or not the point turns out to be on the screen.
    m_DummyScreenPoint = {p.x, p.y};
    engine::Vector2 size = engine::ScreenPixelSize();
    return p.x > 0 && p.x < size.x && p.y > 0 && p.y < size.y;
}

// ---- Shake ---------------------------------------------------------------------

void CameraBehaviourBase::DoShakeRoutine(const CameraShakeData& i_Shake) {
    if (!IsShakeAllowed) return;
    // Two shakes at once would both count down m_TimeLeft and overwrite each other's offsets.
    if (m_ShakeRoutine.IsRunning()) StopRoutine(m_ShakeRoutine);
    m_ShakeRoutine = StartRoutine(ShakeRoutine(i_Shake));
}

void CameraBehaviourBase::ResetCameraPose() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    camera->GetTransform().SetLocalPosition({0, 0, 0});
    camera->GetTransform().SetLocalEulerAngles({0, 0, 0});
}

engine::Vector3 CameraBehaviourBase::ShakeOffsets(float magnitude, const engine::Vector3& axis) {
    // Drawn in the order x, y, z.
    m_ShakeX = magnitude * engine::Random::Range(-1.0f, 1.0f) * axis.x;
    // Each axis stays within magnitude times its factor: a magnitude of 0.5 and a factor of 2 give
    // -1..1. A factor of 0 pins the axis but still draws a number.
    m_ShakeY = magnitude * engine::Random::Range(-1.0f, 1.0f) * axis.y;
    m_ShakeZ = magnitude * engine::Random::Range(-1.0f, 1.0f) * axis.z;
    return {m_ShakeX, m_ShakeY, m_ShakeZ};
}

// Takes the shake by value because the routine goes on after DoShakeRoutine has returned, when the
// caller's reference may be gone.
engine::Routine CameraBehaviourBase::ShakeRoutine(CameraShakeData shake) {
    if (shake.Delay > 0) co_await engine::WaitForSeconds(shake.Delay);
    m_TimeLeft = shake.Durration;
    // A replaced shake leaves its last offset on the camera; this clears it once the delay is
    // over.
    ResetCameraPose();
    // IsShakeAllowed is read again on each pass, so clearing it ends a running shake early, still
    // by way of the final reset.
    while (m_TimeLeft > 0 && IsShakeAllowed) {
        engine::Camera* camera = m_Camera.Get();
        // A zero duration never gets here; the fraction stays in 0..1.
        float fraction = m_TimeLeft / shake.Durration;
        if (shake.ShakePosition) {
            // The fraction falls from 1 towards 0, so the curve is read from its right end to its
            // left: with 0.1 s left of 0.5 s it is evaluated at 0.2.
            m_PositionShakeMagnitude = shake.EaseCurve.Evaluate(fraction) * shake.PositionMagnitude;
            engine::Vector3 offset = ShakeOffsets(m_PositionShakeMagnitude, shake.PositionAxis);
            if (camera) camera->GetTransform().SetLocalPosition(offset);
        }
        if (shake.ShakeRotation) {
            m_RotationShakeMagnitude = shake.EaseCurve.Evaluate(fraction) * shake.RotationMagnitude;
            // Draws fresh numbers, so the rotation does not mirror the position offset.
            engine::Vector3 offset = ShakeOffsets(m_RotationShakeMagnitude, shake.RotationAxis);
            if (camera) camera->GetTransform().SetLocalEulerAngles(offset);
        }
        co_await engine::WaitForEndOfFrame();
        // Subtracted after the wait, so the first pass sees the full duration. This is scaled
        // time: a slowed game stretches the shake.
        m_TimeLeft -= engine::Time::DeltaTime();
    }
    co_await engine::NextFrame();
    // Without this the camera would keep the last random offset.
    ResetCameraPose();
}

}  // namespace QuillfenSDK
