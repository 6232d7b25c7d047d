/*
 * Binds stored field names to members for both enemy kinds and their charge indicator. The shared
 * enemy fields are listed once in a template, and each kind then adds its own to the table it gets
 * back.
 */
#include "gameplay/enemies/enemies_registration.h"

#include "gameplay/breakables/breakable.h"
#include "gameplay/enemies/character_canvas.h"
#include "gameplay/enemies/enemy_melee.h"
#include "gameplay/enemies/enemy_ranged.h"
#include "gameplay/weapons/weapons.h"
#include "platform/anim/animator.h"
#include "platform/assets/component_registry.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace {

// The fields every enemy has, in declaration order.
template <typename T>
engine::FieldTable<T>& AddEnemy(engine::ComponentRegistry& r) {
    // The member pointers name Enemy, so T has to derive from it. A field added here reaches both
    // kinds at once.
    return r.Add<T>()
        .Field("EnemyType", &Enemy::EnemyType)
        .Field("m_Breakable", &Enemy::m_Breakable)
        .Field("WeaponRight", &Enemy::WeaponRight)
        .Field("WeaponLeft", &Enemy::WeaponLeft)
        .Field("m_Animator", &Enemy::m_Animator)
        .Field("m_Collider", &Enemy::m_Collider)
        .Field("m_Rigidbody", &Enemy::m_Rigidbody)
        .Field("IsDead", &Enemy::IsDead)
        .Field("m_ShootCooldown", &Enemy::m_ShootCooldown)
        .Field("m_CharacterCanvas", &Enemy::m_CharacterCanvas);
}

}  // namespace

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    // Chaining goes on from the returned reference, so these fields land in the same table, after
    // the shared ones.
    AddEnemy<Enemy_Melee>(registry)
        .Field("m_DoMove", &Enemy_Melee::m_DoMove)
        .Field("m_WeaponAttackRotation", &Enemy_Melee::m_WeaponAttackRotation)
        .Field("m_WeaponIdleRotation", &Enemy_Melee::m_WeaponIdleRotation);
    AddEnemy<Enemy_Ranged>(registry)
        .Field("m_WeaponAttackRotation", &Enemy_Ranged::m_WeaponAttackRotation)
        .Field("m_WeaponIdleRotation", &Enemy_Ranged::m_WeaponIdleRotation);
    // Just the two authored references are listed. The fill, its target and the running ease are
    // run-time state, which FillImage builds up from its first request.
    registry.Add<CharacterCanvas>()
        .Field("m_FillableImage", &CharacterCanvas::m_FillableImage)
        .Field("m_Rotator", &CharacterCanvas::m_Rotator);
}
