#pragma once
// Enemy_Ranged: a pistol or rifle enemy. It aims within attack range and
// fires both hands on the cadence. A Tutorial enemy turns and charges but
// never changes pose or fires.

#include "gameplay/enemies/enemy.h"

class Enemy_Ranged : public Enemy {
  public:
    engine::Ref<engine::Transform> m_WeaponAttackRotation;
    engine::Ref<engine::Transform> m_WeaponIdleRotation;

  protected:
    void PlayerDetected() override;
    void PlayerInShootRange() override;
    void Idle() override;
    void Shoot() override;
};
