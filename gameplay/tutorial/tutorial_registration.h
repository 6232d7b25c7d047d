/*
 * Declares the tutorial's registration function, for which a forward-declared registry is enough.
 */
#pragma once
// Registers TutorialPanel.

namespace engine {
class ComponentRegistry;
}

void RegisterTutorialComponents(engine::ComponentRegistry& registry);
