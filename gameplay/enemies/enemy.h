#pragma once
// Enemy: stands in the level, notices the hero within its detection range,
// turns to face it and attacks on a fixed cadence. It dies once: when the
// hero flies into it, when a blast reaches it, or when it touches an
// obstacle, or when it falls past the kill plane; its body shatters and the
// game manager hears of the kill. A body past the kill plane stops there.
//
// Per frame it is in one of three bands, by its horizontal distance to the
// hero: attacking (within AttackRange), detected (within DetectionRange
// only) or idle. The subclasses decide what each band looks like.

#include <string_view>

#include "framework/config/config_enums.h"
#include "gameplay/common/game_enums.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/contact_listener.h"

namespace QuillfenSDK {
struct EnemySettings;
}
namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

class Breakable;
class CharacterCanvas;
class Weapons;

class Enemy : public engine::Component, public engine::ContactListener {
  public:
    // Authored: selects the settings record; Tutorial makes a ranged enemy harmless.
    eEnemyType EnemyType = eEnemyType::Pistol;
    engine::Ref<Breakable> m_Breakable;
    engine::Ref<Weapons> WeaponRight;
    engine::Ref<Weapons> WeaponLeft;
    // Its object is the visible model.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    bool IsDead = false;
    // Seconds gathered towards the next attack.
    float m_ShootCooldown = 0;
    engine::Ref<CharacterCanvas> m_CharacterCanvas;

    // The tuning record of this enemy's kind, read on every use.
    virtual const QuillfenSDK::EnemySettings& EnemySettings() const;

    // Kills the enemy; a dead enemy ignores further calls.
    void Die();
    // Moves the body one fixed step forward at the walking speed.
    void MoveForward();
    // Turns towards the target in the horizontal plane.
    void RotateTowards(const engine::Transform& i_Target);
    // Turns towards a point along the full 3D direction (heights count).
    void RotateTowards(const engine::Vector3& i_Target);
    void KnockBackAnimation();

    void Animate(eAnimator i_Parameter, bool i_Bool);
    void Animate(eAnimator i_Parameter);
    void Animate(eAnimator i_Parameter, int i_Int);
    void Animate(eAnimator i_Parameter, float i_Float);

    // The hero of the current level, or null (no level, or a level without one).
    engine::Transform* HeroTransform() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  protected:
    Enemy() = default;
    Enemy(const Enemy&) = default;

    virtual void PlayerDetected() {}
    virtual void PlayerInShootRange();
    virtual void Idle();
    virtual void Shoot();

    // Fires the current weapon of each hand that has one, right first.
    void FireBothHands();
    // Eases a weapon rack's local rotation towards a pose at 5 per second.
    static void EaseRackTowards(Weapons* rack, const engine::Transform* pose);
    // Eases the enemy's rotation towards a target rotation at RotationSpeed.
    void TurnTo(const engine::Quaternion& target);
    // The handler on the game manager's explosion event.
    void GameManager_OnExplosion(engine::Vector3 i_Position, float i_Radius);

  private:
    // The charge indicator's fill. An idle enemy asks for an empty one on
    // every frame; the indicator hears only a new amount, so its fill tween
    // runs out instead of being made again each frame.
    void ShowCharge(float amount);
    float m_ShownCharge = -1;  // none yet
};
