#pragma once
// How a force given to a body is applied, and which motions a body is kept from.

#include <cstdint>

namespace engine {

enum class ForceMode {
    Force = 0,           // mass x distance / time^2, spread over the step
    Acceleration = 4,    // distance / time^2, whatever the mass
    Impulse = 1,         // mass x distance / time, at once
    VelocityChange = 2,  // distance / time, at once, whatever the mass
};

// Bit flags; the hero freezes its X and Z rotation to stay upright.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Whether a ray cast hits trigger volumes.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
