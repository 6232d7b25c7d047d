#include "camera/camera_behaviour.h"

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "input/input_manager.h"
#include "platform/render/camera.h"

namespace {

eInputType ConfiguredInputType() {
    QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    return config ? config->Input.InputType : eInputType::Raycast;
}

}  // namespace

PlayerBehavior* CameraBehaviour::Player() const {
    return CurrentPlayer();
}

void CameraBehaviour::CameraUpdate() {
    PlayerBehavior* hero = Player();
    if (!hero) return;
    engine::Vector3 heroPosition = hero->GetTransform().Position();
    if (!Offset || QuillfenSDK::GameManager::Instance()->GameState() != eGameState::Playing) {
        FollowTarget(heroPosition);
        return;
    }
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
