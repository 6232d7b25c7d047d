#pragma once
// LevelProgress: the HUD's row of enemy icons, one per enemy of the level,
// turned to the dead colour from left to right as enemies are killed (the
// icons count kills; they do not stand for particular enemies).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Image;
}

class LevelProgress : public engine::Component {
  public:
    engine::Color m_DeadColor{1, 0, 0, 1};
    engine::Color m_AliveColor{1, 1, 1, 1};
    // Display order; as many as the longest level needs.
    std::vector<engine::Ref<engine::Image>> m_Sprites;

    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    void ResetAll();
    void UpdateDead();
    // Every icon up to the kill count in the dead colour at once.
    void MarkKills();
};
