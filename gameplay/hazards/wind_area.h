#pragma once
// WindArea: a trigger volume that pushes the hero along the area's forward
// direction with one impulse per physics step while the hero is inside.
// Only the hero: enemies and bullets pass through the wind untouched.

#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

class WindArea : public engine::Component, public engine::ContactListener {
  public:
    // Impulse per physics step at time scale 1; slower steps get their share.
    float m_Force = 0;

    void OnTriggerStay(engine::Collider& other) override;
};
