#include "gameplay/level/level.h"

#include "platform/assets/component_registry.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Add<Level>();
}
