#pragma once
// The debug panel, the debug overlay screen and the remote configuration
// placeholder, for authored data.

namespace engine {
class ComponentRegistry;
}

void RegisterDebugComponents(engine::ComponentRegistry& r);
