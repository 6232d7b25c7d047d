#pragma once
// Registers the camera rig's components with the component registry.

namespace engine {
class ComponentRegistry;
}

void RegisterCameraComponents(engine::ComponentRegistry& registry);
