/*
 * Walks the whole rack on each call, switching every model on or off by comparing its type with
 * the requested one.
 */
#include "gameplay/weapons/weapons.h"

#include "gameplay/weapons/weapon.h"
#include "platform/core/game_object.h"

void Weapons::SetWeapon(eWeapon i_Weapon) {
    for (const auto& ref : m_Weapons) {
        Weapon* weapon = ref.Get();
        if (!weapon) continue;
        const bool match = weapon->WeaponType() == i_Weapon;
        weapon->GetGameObject().SetActive(match);
        if (match) m_CurrentWeapon = weapon;
    }
}
