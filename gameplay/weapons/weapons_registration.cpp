/*
 * Describes four weapon components to the registry as lists of named fields. The strings repeat
 * the member names but are independent of them, so renaming a member leaves its registered name
 * unchanged.
 */
#include "gameplay/weapons/weapons_registration.h"

#include "gameplay/weapons/bullet.h"
#include "gameplay/weapons/gun_ray_cast.h"
#include "gameplay/weapons/weapon.h"
#include "gameplay/weapons/weapons.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"

void RegisterWeaponComponents(engine::ComponentRegistry& registry) {
    registry.Add<Weapon>()
        .Field("m_WeaponType", &Weapon::m_WeaponType)
        .Field("m_ShootPosition", &Weapon::m_ShootPosition)
        .Field("m_EnableOnDamage", &Weapon::m_EnableOnDamage);
    registry.Add<Weapons>()
        .Field("m_Weapons", &Weapons::m_Weapons)
        .Field("m_CurrentWeapon", &Weapons::m_CurrentWeapon);
    registry.Add<Bullet>()
        .Field("direction", &Bullet::direction)
        .Field("speed", &Bullet::speed)
        .Field("Shooter", &Bullet::Shooter);
    // The ray hit and the stored line are not registered: OnUpdate fills them again from the next
    // hit.
    registry.Add<GunRayCast>()
        .Field("m_RayCastLayer", &GunRayCast::m_RayCastLayer)
        .Field("m_LineRenderer", &GunRayCast::m_LineRenderer);
}
