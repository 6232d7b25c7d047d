#pragma once
// Registers the game interface's components (menu framework, buttons, HUD)
// with the component registry.

namespace engine {
class ComponentRegistry;
}

void RegisterGameUiComponents(engine::ComponentRegistry& registry);
