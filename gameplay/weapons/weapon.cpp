#include "gameplay/weapons/weapon.h"

#include "framework/pool/pool_manager.h"
#include "gameplay/common/sound_fx.h"
#include "gameplay/weapons/bullet.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

void Weapon::Shoot(engine::GameObject* i_Shooter) {
    engine::Transform* muzzle = m_ShootPosition.Get();
    if (!muzzle) return;  // blades have no muzzle and are never fired
    engine::GameObject* go =
        QuillfenSDK::PoolManager::Instance()->Dequeue(ePoolType::Bullet, muzzle->Position());
    // The pool has logged why it could not lend one.
    if (!go) return;
    if (Bullet* bullet = go->GetComponent<Bullet>())
        bullet->Setup(muzzle->Forward(), kEnemyBulletSpeed, i_Shooter);
    SoundFX::PlaySoundFX(eSounds::Bullet);
}

void Weapon::ToggleDamage(bool i_Bool) {
    for (const auto& ref : m_EnableOnDamage)
        if (engine::GameObject* go = ref.Get()) go->SetActive(i_Bool);
}
