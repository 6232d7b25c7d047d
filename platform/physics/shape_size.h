#pragma once
// Checks of authored shape sizes, shared by the colliders (private).

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/log/log.h"

namespace engine {

// A usable length: its size, at least a hair; NaN and infinity are reported
// and replaced, so one bad number never poisons the simulation.
inline float ShapeLength(float value, float fallback, const Component& c, const char* field) {
    if (!std::isfinite(value)) {
        Log::Error("{} on '{}': {} is {}; using {}", c.Type().name, c.Name(), field, value,
                   fallback);
        return fallback;
    }
    return std::max(std::fabs(value), 1e-4f);
}

}  // namespace engine
