/*
 * Finds the first enabled light in the open scene; Main gives null when none qualifies.
 */
#include "platform/render/light.h"

#include "platform/core/transform.h"

namespace engine {

Light* Light::Main() {
    for (Light* l : AllEnabled())
        if (l->InOpenScene()) return l;
    return nullptr;
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

}  // namespace engine
