#pragma once

namespace engine {
class ComponentRegistry;
}

// The hero's components, for authored data.
void RegisterHeroComponents(engine::ComponentRegistry& registry);
