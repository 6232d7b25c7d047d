#pragma once
// Registers Enemy_Melee, Enemy_Ranged and CharacterCanvas.

namespace engine {
class ComponentRegistry;
}

void RegisterEnemyComponents(engine::ComponentRegistry& registry);
