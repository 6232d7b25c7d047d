#pragma once
// Registers Trap, Spike, SpikeWall, Obstacle, WindArea and TriggerButton.

namespace engine {
class ComponentRegistry;
}

void RegisterHazardComponents(engine::ComponentRegistry& registry);
