#pragma once
// KillJuice: the kill moment. When an enemy dies it plays the juice
// manager's effects configured for m_KillMoment (a short freeze, a shake, a
// haptic pulse) and throws a floating text above the enemy: "+1" for the
// first kill of a launch, then the next of m_Texts for each further kill
// before the player lets go again ("Double!" for two in one flight).
//
// The game's code calls no juice operation by itself; this component is
// the authored switch: a scene that holds it (with m_Enabled) gets the kill
// feedback, one that does not plays as before.

#include <string>
#include <vector>

#include "feedback/juice/juice_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

class Level;

namespace QuillfenSDK {

class KillJuice : public engine::Component {
  public:
    bool m_Enabled = true;
    eJuice m_KillMoment = eJuice::CheerleaderJoin;
    // By kills in one flight: the first, the second, ...; the last repeats.
    std::vector<std::string> m_Texts{"+1", "Double!", "Triple!"};
    engine::Color m_TextColor{1, 0.42f, 0.08f, 1};
    float m_TextHeight = 2.2f;  // above the enemy's feet
    float m_TextRise = 1.2f;
    float m_TextDuration = 0.8f;

    // Kills since the player last let go.
    int KillsThisFlight() const { return m_KillsThisFlight; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void EnemyKilled();
    void Released() { m_KillsThisFlight = 0; }
    void LevelLoaded();

    int m_KillsThisFlight = 0;
    // Which of the current level's enemies were already seen dead, by roster position.
    engine::Ref<Level> m_Level;
    std::vector<char> m_SeenDead;
};

}  // namespace QuillfenSDK
