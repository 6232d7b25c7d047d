#pragma once
// Registers the weapon components (Weapon, Weapons, Bullet, GunRayCast).

namespace engine {
class ComponentRegistry;
}

void RegisterWeaponComponents(engine::ComponentRegistry& registry);
