#pragma once
// What a contact report tells each side: the other collider, its body and
// object, and the touching points. The points are valid only during the call
// (the report reuses its buffers from step to step).

#include <span>

#include "platform/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point{0, 0, 0};   // on the other collider's surface
    Vector3 normal{0, 1, 0};  // from the other collider towards this one
    float separation = 0;     // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other one
    Rigidbody* rigidbody = nullptr;  // the other's body, null when it is static
    GameObject* gameObject = nullptr;
    // The other's velocity minus this side's, after the step.
    Vector3 relativeVelocity{0, 0, 0};
    // Empty on exit.
    std::span<const ContactPoint> contacts;

    const ContactPoint& GetContact(size_t i) const { return contacts[i]; }
    size_t ContactCount() const { return contacts.size(); }
};

}  // namespace engine
