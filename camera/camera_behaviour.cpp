/*
 * Moves the camera rig once per CameraUpdate, choosing between two ways of framing. When fitting
 * is on and the game state permits, FitFight gathers points on the fighters and has camerafit
 * solve for an eye position that keeps them in view. If it is off or declines, the rig follows the
 * hero, shifted during play toward the aimed point or the closest enemy. SetZoom eases a separate
 * transform along its local z axis, so it has to be called frame after frame to reach its goal.
 */
#include "camera/camera_behaviour.h"

#include <array>
#include <cmath>
#include <vector>

#include "camera/camera_fit.h"

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "input/input_manager.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"

namespace {

eInputType ConfiguredInputType() {
    // Without a config the answer is Raycast, which sends CameraUpdate down the closest-enemy path
    // rather than the drag one.
    QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    return config ? config->Input.InputType : eInputType::Raycast;
}

}  // namespace

PlayerBehavior* CameraBehaviour::Player() const {
    return CurrentPlayer();
}

void CameraBehaviour::OnEnable() {
    CameraBehaviourBase::OnEnable();
    // OnDisable removes this same binding, so keep the two in step; a level load then makes the
    // next successful fit jump instead of glide.
    QuillfenSDK::GameManagerBase::OnLevelLoaded.Add<&CameraBehaviour::SnapOnNextFit>(this);
}

void CameraBehaviour::OnDisable() {
    CameraBehaviourBase::OnDisable();
    QuillfenSDK::GameManagerBase::OnLevelLoaded.Remove<&CameraBehaviour::SnapOnNextFit>(this);
}

void CameraBehaviour::CameraUpdate() {
    PlayerBehavior* hero = Player();
    if (!hero) return;
    if (m_FitFighters) {
        const eGameState state = QuillfenSDK::GameManager::Instance()->GameState();
        // A false return from FitFight falls through to the follow code below, so each frame is
        // handled by one or the other.
        if ((state == eGameState::Idle || state == eGameState::Playing ||
             state == eGameState::GamePreOver) &&
            FitFight(*hero))
            return;
    }
    engine::Vector3 heroPosition = hero->GetTransform().Position();
    if (!Offset || QuillfenSDK::GameManager::Instance()->GameState() != eGameState::Playing) {
        FollowTarget(heroPosition);
        return;
    }
    // Share of the way from the hero to the point of interest: 0.25 with a target 8 units off
    // shifts the view 2 units.
    float share = engine::math::Clamp01(m_OffsetPurcentage);
    if (ConfiguredInputType() == eInputType::UiDrag) {
        if (QuillfenSDK::InputManager::Instance()->IsInputDown()) {
            SetZoom(hero->RangePurcantage());
            FollowTarget(heroPosition + (hero->TargetPosition() - heroPosition) * share);
        } else {
            SetZoom(0);
            FollowTarget(heroPosition);
        }
        return;
    }
    FollowTarget(heroPosition + (ClosestToPlayer() - heroPosition) * share);
}

// Each call covers a fraction k of the remaining gap: from z 0 toward 10 with k 0.1, the steps
// give 1, then 1.9. Clamping k keeps a long frame from overshooting.
void CameraBehaviour::SetZoom(float i_Purcentage) {
    engine::Transform* zoom = ZoomTransform.Get();
    if (!zoom) return;
    const QuillfenSDK::CameraZoomData& z = CameraZoom();
    float distance = engine::math::Lerp(z.MinZoom, z.MaxZoom, engine::math::Clamp01(i_Purcentage));
    engine::Vector3 wanted{0, 0, distance};
    engine::Vector3 current = zoom->LocalPosition();
    float k = engine::math::Clamp01(TimeStep() * z.ZoomSpeedIn);
    zoom->SetLocalPosition(current + (wanted - current) * k);
}

engine::Vector3 CameraBehaviour::ClosestToPlayer() const {
    PlayerBehavior* hero = Player();
    if (!hero) return {0, 0, 0};
    engine::Vector3 heroPosition = hero->GetTransform().Position();
    engine::Vector3 best = heroPosition;
    // Compared with squared distances, so an enemy beyond about 31.6 units is never picked. With
    // none in reach the hero's own position is returned and the offset becomes zero.
    float bestSq = 999;
    Level* level = CurrentGameLevel();
    if (!level) return best;
    for (const auto& ref : level->Enemies) {
        Enemy* enemy = ref.Get();
        if (!enemy || enemy->IsDead) continue;
        engine::Vector3 p = enemy->GetTransform().Position();
        float d = engine::math::SqrMagnitude(p - heroPosition);
        if (d < bestSq) {
            best = p;
            bestSq = d;
        }
    }
    return best;
}

// Returns true when the frame is settled, even by holding still, and false when the caller should
// follow the hero instead.
bool CameraBehaviour::FitFight(PlayerBehavior& hero) {
    engine::Camera* camera = MainCamera();
    if (!camera || camera->Orthographic()) return false;
    // The member buffer keeps its capacity through clear, sparing an allocation on most frames.
    std::vector<engine::Vector3>& points = m_FitPoints;
    points.clear();
    const engine::Vector3 head{0, m_FitBodyHeight, 0};
    const engine::Vector3 heroPosition = hero.GetTransform().Position();
    // Off the floor and falling, or dead off it: the arena stays in view,
    // not the sky.
    const bool heroOnArena = heroPosition.y > -0.5f && !(hero.IsDead && !hero.m_IsGrounded);
    if (heroOnArena) {
        points.push_back(heroPosition);
        points.push_back(heroPosition + head);
        if (QuillfenSDK::InputManager::Instance()->IsInputDown() && hero.m_LaunchData)
            points.push_back(hero.TargetPosition());
    }
    if (Level* level = CurrentGameLevel())
        for (const auto& ref : level->Enemies) {
            Enemy* enemy = ref.Get();
            if (!enemy || enemy->IsDead || !enemy->GetGameObject().ActiveInHierarchy()) continue;
            const engine::Vector3 p = enemy->GetTransform().Position();
            points.push_back(p);
            points.push_back(p + head);
        }
    // Nothing left to frame (the hero fell off an empty arena): hold still.
    if (points.empty()) return true;

    const engine::Transform& rig = GetTransform();
    const engine::Transform& eye = camera->GetTransform();
    // The fit yields an eye position but only the rig is moved, so this offset converts between
    // the two.
    const engine::Vector3 offset = eye.Position() - rig.Position();
    const engine::Vector4 pixels = camera->PixelRect();
    const float width = pixels.z, height = pixels.w;
    if (!(width > 0 && height > 0)) return false;
    // Margins are pixels at the reference width: with 1080 as reference and a 540 wide view, 100
    // becomes 50, putting the left edge at -1 + 100/540, about -0.81.
    const float scale = m_FitReferenceWidth > 0 ? width / m_FitReferenceWidth : 1;
    camerafit::View view;
    view.rotation = eye.Rotation();
    view.tanHalfVertical = std::tan(engine::math::kDeg2Rad * camera->FieldOfView() * 0.5f);
    view.aspect = width / height;
    view.left = -1 + 2 * m_FitMargins.x * scale / width;
    view.bottom = -1 + 2 * m_FitMargins.y * scale / height;
    view.right = 1 - 2 * m_FitMargins.z * scale / width;
    view.top = 1 - 2 * m_FitMargins.w * scale / height;
    // No closer than the authored framing of the hero.
    const engine::Vector3 nearest = (heroOnArena ? heroPosition : rig.Position()) + offset;
    engine::Vector3 wanted;
    // Failing here leaves m_Snap set, so the jump waits for a fit that succeeds.
    if (!camerafit::FitCamera(view, points, nearest, wanted)) return false;
    SetZoom(0);
    const engine::Vector3 target = wanted - offset;
    engine::Transform& root = GetTransform();
    if (m_Snap) {
        root.SetPosition(target);
        m_Snap = false;
        return true;
    }
    // At the follow speed, but in real time: the game stands all but still
    // while the hero does, and the framing must keep up with the fight.
    const QuillfenSDK::CameraMouvementsData& follow = CameraSettings();
    const float k = follow.MouvementSpeed * engine::Time::UnscaledDeltaTime();
    const engine::Vector3 current = root.Position();
    const engine::Vector3& axis = follow.MouvementSpeedVectorMultiply;
    // Each axis closes its own share of the gap: k 0.1 with a multiplier of 0.5 covers 5 percent
    // this frame, and a multiplier of 0 holds that axis still.
    root.SetPosition({engine::math::Lerp(current.x, target.x, engine::math::Clamp01(k * axis.x)),
                      engine::math::Lerp(current.y, target.y, engine::math::Clamp01(k * axis.y)),
                      engine::math::Lerp(current.z, target.z, engine::math::Clamp01(k * axis.z))});
    return true;
}
