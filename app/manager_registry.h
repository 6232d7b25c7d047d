#pragma once

namespace engine {
class ComponentRegistry;
}

namespace arcblade {

// The manager registry's table with a reference for every manager the game
// has. The framework's own table can only name the framework's managers;
// this one, made where every layer is known, adds the others as they arrive.
void RegisterManagerRegistry(engine::ComponentRegistry& registry);

}  // namespace arcblade
