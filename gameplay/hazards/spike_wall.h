#pragma once
// SpikeWall: a row of spikes that thrust to one local position and draw
// back to where each stood when the wall was enabled. Every activation runs
// one 0.75 s thrust and retreat, from wherever the spikes are.

#include <vector>

#include "gameplay/hazards/trap.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Transform;
}

class SpikeWall : public Trap {
  public:
    static constexpr float kThrustSeconds = 0.5f;
    static constexpr float kRetreatSeconds = 0.25f;

    std::vector<engine::Ref<engine::Transform>> m_Traps;
    // Each spike's local position, recorded on enable.
    std::vector<engine::Vector3> m_IntialPosition;
    engine::Vector3 m_TargetPosition{0, 0, 0};

    void ActivateTrap() override;
    void MoveToTargetPosition();
    void OnEnable() override;
};
