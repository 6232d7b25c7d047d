#include "gameplay/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/common/kill_plane.h"
#include "gameplay/common/sound_fx.h"
#include "gameplay/enemies/character_canvas.h"
#include "gameplay/weapons/weapon.h"
#include "gameplay/weapons/weapons.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

using QuillfenSDK::GameManager;
namespace math = engine::math;

namespace {

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v;
}

// Within what a float tells apart (a few hundredths of a degree) of the
// rotation eased towards: easing alone would creep on by rounding errors
// for ever, moving the enemy or its weapon, and all below them, every frame.
bool Arrived(const engine::Quaternion& q, const engine::Quaternion& target) {
    return std::abs(glm::dot(q, target)) >= 1.0f;
}

}  // namespace

const QuillfenSDK::EnemySettings& Enemy::EnemySettings() const {
    // Without the configuration asset (its own error line says so) enemies
    // still play, on the construction defaults.
    static const QuillfenSDK::EnemySettings kDefaults;
    QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    return config ? config->GamePlay.GetEnemySettings(EnemyType) : kDefaults;
}

engine::Transform* Enemy::HeroTransform() const {
    QuillfenSDK::LevelBase* level = GameManager::Instance()->CurrentLevel.Get();
    if (!level) return nullptr;
    engine::Component* hero = level->PlayerComponent().Get();
    return hero ? &hero->GetTransform() : nullptr;
}

void Enemy::OnEnable() {
    m_ShootCooldown = 0;
    m_ShownCharge = -1;  // whatever it showed before, it is told afresh
    ShowCharge(0);
    const QuillfenSDK::EnemySettings& settings = EnemySettings();
    if (Weapons* right = WeaponRight.Get()) right->SetWeapon(settings.RightWeapon);
    if (Weapons* left = WeaponLeft.Get()) left->SetWeapon(settings.LeftWeapon);
    GameManager::OnExplosion.Add<&Enemy::GameManager_OnExplosion>(this);
}

void Enemy::OnDisable() {
    GameManager::OnExplosion.Remove<&Enemy::GameManager_OnExplosion>(this);
}

void Enemy::OnUpdate() {
    // Its collider goes with its life, so a dead body drops through the floor;
    // alive or dead, past the kill plane it is finished and stops falling.
    if (GetTransform().Position().y <= kKillPlaneHeight) {
        Die();
        if (engine::Rigidbody* body = m_Rigidbody.Get()) body->SetIsKinematic(true);
        return;
    }
    if (IsDead) return;
    if (GameManager::Instance()->GameState() != eGameState::Playing) return;
    const QuillfenSDK::EnemySettings& settings = EnemySettings();
    engine::Transform* hero = HeroTransform();
    bool inAttack = false;
    bool inDetection = false;
    if (hero) {
        const float distance =
            math::Distance(Flat(hero->Position()), Flat(GetTransform().Position()));
        inAttack = distance <= settings.AttackRange;
        inDetection = distance <= settings.DetectionRange;
    }
    const float dt = engine::Time::DeltaTime();
    if (inAttack) {
        RotateTowards(*hero);
        m_ShootCooldown += dt;
        if (m_ShootCooldown >= settings.AttackCooldown) {
            Shoot();
            m_ShootCooldown = 0;
        }
        // Full right after an attack, emptying as the next one comes. A zero
        // cooldown (an attack every frame) shows full rather than NaN.
        ShowCharge(settings.AttackCooldown > 0 ? 1 - m_ShootCooldown / settings.AttackCooldown
                                               : 1.0f);
        PlayerInShootRange();
    } else if (inDetection) {
        RotateTowards(*hero);
        PlayerDetected();
    } else {
        Idle();
        ShowCharge(0);
        if (m_ShootCooldown > 0)
            m_ShootCooldown -= dt;
        else
            m_ShootCooldown = 0;
    }
}

void Enemy::ShowCharge(float amount) {
    CharacterCanvas* canvas = m_CharacterCanvas.Get();
    if (!canvas || amount == m_ShownCharge) return;
    m_ShownCharge = amount;
    canvas->FillImage(amount);
}

void Enemy::RotateTowards(const engine::Transform& i_Target) {
    const engine::Vector3 direction =
        math::Normalized(Flat(i_Target.Position()) - Flat(GetTransform().Position()));
    // Standing right under or over the hero gives no direction to turn to.
    if (direction == engine::Vector3(0)) return;
    TurnTo(math::LookRotation(direction, math::kUp));
}

void Enemy::RotateTowards(const engine::Vector3& i_Target) {
    const engine::Vector3 direction = math::Normalized(i_Target - GetTransform().Position());
    if (direction == engine::Vector3(0)) return;
    TurnTo(math::LookRotation(direction, math::kUp));
}

void Enemy::TurnTo(const engine::Quaternion& target) {
    const engine::Quaternion current = GetTransform().Rotation();
    if (Arrived(current, target)) return;  // facing it: the body may rest
    const float t =
        std::clamp(engine::Time::DeltaTime() * EnemySettings().RotationSpeed, 0.0f, 1.0f);
    engine::Quaternion rotation = math::Slerp(current, target, t);
    if (Arrived(rotation, target)) rotation = target;
    GetTransform().SetRotation(rotation);
    // A body in the world would put its own rotation back at the next step.
    if (engine::Rigidbody* body = m_Rigidbody.Get(); body && body->InWorld())
        body->MoveRotation(rotation);
}

void Enemy::MoveForward() {
    const engine::Vector3 step =
        GetTransform().Forward() * engine::Time::FixedDeltaTime() * EnemySettings().Speed;
    if (engine::Rigidbody* body = m_Rigidbody.Get(); body && body->InWorld())
        body->MovePosition(body->Position() + step);
    else
        GetTransform().SetPosition(GetTransform().Position() + step);
}

void Enemy::Die() {
    if (IsDead) return;
    IsDead = true;
    if (Breakable* body = m_Breakable.Get()) body->Explode();
    if (engine::Animator* model = m_Animator.Get()) model->GetGameObject().SetActive(false);
    if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(false);
    // A blade out mid-stab would stay harmful where the body stopped.
    for (Weapons* rack : {WeaponRight.Get(), WeaponLeft.Get()})
        if (Weapon* weapon = rack ? rack->CurrentWeapon() : nullptr) weapon->ToggleDamage(false);
    SoundFX::PlaySoundFX(eSounds::Destroy);
    if (CharacterCanvas* canvas = m_CharacterCanvas.Get()) canvas->GetGameObject().SetActive(false);
    GameManager::Instance()->EnemyKilled();
}

void Enemy::GameManager_OnExplosion(engine::Vector3 i_Position, float i_Radius) {
    if (i_Radius > math::Distance(GetTransform().Position(), i_Position)) Die();
}

void Enemy::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(TagName(eTags::Obstacle))) Die();
}

void Enemy::KnockBackAnimation() {
    Animate(eAnimator::KnockBack);
}

void Enemy::Animate(eAnimator i_Parameter, bool i_Bool) {
    if (engine::Animator* a = m_Animator.Get()) a->SetBool(AnimatorName(i_Parameter), i_Bool);
}

void Enemy::Animate(eAnimator i_Parameter) {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(AnimatorName(i_Parameter));
}

void Enemy::Animate(eAnimator i_Parameter, int i_Int) {
    if (engine::Animator* a = m_Animator.Get()) a->SetInteger(AnimatorName(i_Parameter), i_Int);
}

void Enemy::Animate(eAnimator i_Parameter, float i_Float) {
    if (engine::Animator* a = m_Animator.Get()) a->SetFloat(AnimatorName(i_Parameter), i_Float);
}

void Enemy::Idle() {
    Animate(eAnimator::Shoot, false);
}

void Enemy::PlayerInShootRange() {
    Animate(eAnimator::Shoot, true);
}

void Enemy::Shoot() {
    FireBothHands();
}

void Enemy::FireBothHands() {
    for (Weapons* rack : {WeaponRight.Get(), WeaponLeft.Get()})
        if (rack)
            if (Weapon* weapon = rack->CurrentWeapon()) weapon->Shoot(&GetGameObject());
}

void Enemy::EaseRackTowards(Weapons* rack, const engine::Transform* pose) {
    if (!rack || !pose) return;
    engine::Transform& t = rack->GetTransform();
    const engine::Quaternion& target = pose->LocalRotation();
    if (Arrived(t.LocalRotation(), target)) return;
    const float k = std::clamp(engine::Time::DeltaTime() * 5.0f, 0.0f, 1.0f);
    const engine::Quaternion next = math::Slerp(t.LocalRotation(), target, k);
    t.SetLocalRotation(Arrived(next, target) ? target : next);
}
