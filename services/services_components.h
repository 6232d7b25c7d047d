#pragma once
// Registers the analytics manager with the component registry.

namespace engine {
class ComponentRegistry;
}

void RegisterServicesComponents(engine::ComponentRegistry& registry);
