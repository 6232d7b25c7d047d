#pragma once
// Weapons: the weapon rack of one hand. It holds every model that hand can
// show and makes the configured one visible and current.

#include <vector>

#include "framework/config/config_enums.h"
#include "gameplay/weapons/weapon.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class Weapons : public engine::Component {
  public:
    // Authored: every model this hand can show.
    std::vector<engine::Ref<Weapon>> m_Weapons;
    // The model shown; none until a matching SetWeapon.
    engine::Ref<Weapon> m_CurrentWeapon;

    Weapon* CurrentWeapon() const { return m_CurrentWeapon.Get(); }

    // Shows every model of that kind and hides the others. The last match in
    // rack order becomes current; with no match (eWeapon::None) all are
    // hidden and the current weapon stays what it was.
    void SetWeapon(eWeapon i_Weapon);
};
