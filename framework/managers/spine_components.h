#pragma once
// Registers the framework spine's components (manager registry, game,
// storage, pool and ads managers) with the component registry, so that the
// scene and templates can name them.

namespace engine {
class ComponentRegistry;
}

namespace QuillfenSDK {

void RegisterSpineComponents(engine::ComponentRegistry& registry);

}  // namespace QuillfenSDK
