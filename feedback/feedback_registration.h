#pragma once
// Registers the feedback components (sound, haptic, feedback and juice
// managers, animators, tween components, spinners, utilities, the
// greyscale effect) with the component registry.

namespace engine {
class ComponentRegistry;
}

void RegisterFeedbackComponents(engine::ComponentRegistry& registry);
