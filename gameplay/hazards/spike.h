#pragma once
// Spike: a body that starts spinning about its own right axis at its first
// activation and never stops. The spin is tied to the fixed step, so slow
// motion slows it with everything else.

#include "gameplay/hazards/trap.h"
#include "platform/core/ref.h"

namespace engine {
class Rigidbody;
}

class Spike : public Trap {
  public:
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    bool m_IsActivated = false;
    float m_Speed = 10;

    void ActivateTrap() override;
    void OnEnable() override;
    void OnFixedUpdate() override;
};
