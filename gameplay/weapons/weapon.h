#pragma once
// Weapon: one weapon model an enemy (or the hero) can hold: a pistol, rifle,
// knife, sword, shield... Guns fire pooled bullets from their muzzle; blades
// switch their harmful volumes on only while they strike.

#include <vector>

#include "framework/config/config_enums.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Weapon : public engine::Component {
  public:
    // Enemy bullets fly at this speed, in world units per second of game time.
    static constexpr float kEnemyBulletSpeed = 16;

    // Authored.
    eWeapon m_WeaponType = eWeapon::None;
    // Bullets start at its world position and fly along its forward direction.
    engine::Ref<engine::Transform> m_ShootPosition;
    // The harmful volumes of a blade, active only while it deals damage.
    std::vector<engine::Ref<engine::GameObject>> m_EnableOnDamage;

    eWeapon WeaponType() const { return m_WeaponType; }

    // Fires one bullet from the muzzle, with i_Shooter as the one who fired it.
    void Shoot(engine::GameObject* i_Shooter);
    void ToggleDamage(bool i_Bool);
};
