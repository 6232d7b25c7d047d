#pragma once
// LevelBase: what the game manager needs of the level component at the root
// of every level template. The game's level (roster, hero, progress) derives
// from it, so the framework never names a gameplay class.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace QuillfenSDK {

class LevelBase : public engine::Component {
  public:
    // The hero placed in this level, or null.
    virtual engine::Ref<engine::Component> PlayerComponent() const = 0;

  protected:
    LevelBase() = default;
    LevelBase(const LevelBase&) = default;
};

}  // namespace QuillfenSDK
