#pragma once

namespace engine {
class ComponentRegistry;
}

namespace QuillfenSDK {

// The input manager, for authored data.
void RegisterInputComponents(engine::ComponentRegistry& registry);

}  // namespace QuillfenSDK
