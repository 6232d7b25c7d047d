#pragma once
// Registers Breakable, Bomb and BreakableWindow.

namespace engine {
class ComponentRegistry;
}

void RegisterBreakableComponents(engine::ComponentRegistry& registry);
