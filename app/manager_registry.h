#pragma once

namespace engine {
class ComponentRegistry;
}

namespace arcblade {

// Adds to the manager registry's table a reference for every manager above
// the framework. The framework owns the table (it can only name its own
// managers); this extension, made where every layer is known, names the rest.
// Call it after the framework's registration.
void RegisterManagerRegistry(engine::ComponentRegistry& registry);

}  // namespace arcblade
