#pragma once
// Level: the component at the root of every level template.
//
// STAND-IN: only what the game manager needs to load and replace levels.
// The real roster (hero, enemies, completing the level when the last enemy
// dies) replaces this class; keep the name and the base.

#include "framework/game_manager/level_base.h"

namespace engine {
class ComponentRegistry;
}

class Level : public QuillfenSDK::LevelBase {
  public:
    engine::Ref<engine::Component> PlayerComponent() const override { return nullptr; }
};

void RegisterLevelComponents(engine::ComponentRegistry& registry);
