/*
 * Eases the right rack between its rest and attack poses, drives the Shoot flag and passes firing
 * to the base class, with each of these skipped for a Tutorial enemy.
 */
#include "gameplay/enemies/enemy_ranged.h"

#include "gameplay/weapons/weapons.h"
#include "platform/core/transform.h"

void Enemy_Ranged::Idle() {
    if (EnemyType == eEnemyType::Tutorial) return;
    EaseRackTowards(WeaponRight.Get(), m_WeaponIdleRotation.Get());
    Animate(eAnimator::Shoot, false);
}

void Enemy_Ranged::PlayerDetected() {
    if (EnemyType != eEnemyType::Tutorial)
        EaseRackTowards(WeaponRight.Get(), m_WeaponAttackRotation.Get());
}

void Enemy_Ranged::PlayerInShootRange() {
    if (EnemyType == eEnemyType::Tutorial) return;
    EaseRackTowards(WeaponRight.Get(), m_WeaponAttackRotation.Get());
    Animate(eAnimator::Shoot, true);
}

// The base resets the cooldown after this call either way, so a Tutorial enemy's charge keeps
// cycling.
void Enemy_Ranged::Shoot() {
    if (EnemyType != eEnemyType::Tutorial) Enemy::Shoot();
}
