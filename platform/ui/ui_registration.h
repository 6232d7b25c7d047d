#pragma once
// Registers the interface components with their authored fields.

namespace engine {

class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
