#pragma once
// ContactListener: a component that also derives from this hears about the
// contacts and trigger overlaps of its object's colliders, and, on the object
// of a body, of every collider of that body.
//
//   class Bomb : public engine::Component, public engine::ContactListener {
//       void OnTriggerEnter(engine::Collider& other) override;
//   };
//
// Calls come after each physics step, for enabled components of active
// objects only. Which pairs report what:
//
//   contacts (enter, stay, exit)  both solid, and at least one has a dynamic
//                                 (not kinematic) body. Static and kinematic
//                                 colliders never report against each other.
//   triggers (enter, stay, exit)  at least one is a trigger, and at least one
//                                 has a body, dynamic or kinematic. Two static
//                                 colliders never report, trigger or not.
//
// An exit is heard one step after the two parted: a pair that touches again
// at the next step carries on with stay (see contact_reporter.h).
//
// Colliders of one body never pair with each other. A pair whose collider
// leaves the world (disabled, deactivated, destroyed) ends without an exit
// call: its object may be gone by the next report.

#include "platform/physics/collision.h"

namespace engine {

class Collider;

class ContactListener {
  public:
    virtual ~ContactListener() = default;

    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

}  // namespace engine
