#pragma once
// Enemy_Melee: a knife or sword-and-shield enemy. Once it notices the hero it
// walks up to it; within attack range it stops and stabs on the cadence, and
// its blades stay harmful from a stab until it leaves attack range.

#include "gameplay/enemies/enemy.h"

class Enemy_Melee : public Enemy {
  public:
    bool m_DoMove = false;
    // Authored local rotations of the right rack's attack and rest poses.
    engine::Ref<engine::Transform> m_WeaponAttackRotation;
    engine::Ref<engine::Transform> m_WeaponIdleRotation;

    void ToggleMeleeWeaponDamage(bool i_Enable);

    // Runs in every game state and after death too: a melee enemy that dies
    // while walking keeps sliding its (hidden) body forward.
    void OnFixedUpdate() override;

  protected:
    void PlayerDetected() override;
    void PlayerInShootRange() override;
    void Idle() override;
    void Shoot() override;
};
