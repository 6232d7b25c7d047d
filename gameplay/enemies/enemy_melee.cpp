/*
 * Walks, stabs and arms the blades according to the band the base class picks in its frame update;
 * m_DoMove carries that choice over to the fixed step, where the walking happens.
 */
#include "gameplay/enemies/enemy_melee.h"

#include "gameplay/weapons/weapon.h"
#include "gameplay/weapons/weapons.h"
#include "platform/core/transform.h"

void Enemy_Melee::ToggleMeleeWeaponDamage(bool i_Enable) {
    for (Weapons* rack : {WeaponRight.Get(), WeaponLeft.Get()})
        if (rack)
            if (Weapon* weapon = rack->CurrentWeapon()) weapon->ToggleDamage(i_Enable);
}

void Enemy_Melee::OnFixedUpdate() {
    // m_DoMove keeps its last value at death, so this test is what ends the walk.
    if (IsDead) return;
    if (m_DoMove) MoveForward();
    Animate(eAnimator::Run, m_DoMove);
}

void Enemy_Melee::Idle() {
    m_DoMove = false;
    EaseRackTowards(WeaponRight.Get(), m_WeaponIdleRotation.Get());
    ToggleMeleeWeaponDamage(false);
}

void Enemy_Melee::PlayerDetected() {
    m_DoMove = true;
    EaseRackTowards(WeaponRight.Get(), m_WeaponAttackRotation.Get());
    ToggleMeleeWeaponDamage(false);
}

void Enemy_Melee::PlayerInShootRange() {
    EaseRackTowards(WeaponRight.Get(), m_WeaponAttackRotation.Get());
    m_DoMove = false;
    Animate(eAnimator::Run, false);
}

// The base calls this just before PlayerInShootRange, which leaves damage on, so the blades stay
// harmful between stabs.
void Enemy_Melee::Shoot() {
    ToggleMeleeWeaponDamage(true);
    Animate(eAnimator::Stab);
}
