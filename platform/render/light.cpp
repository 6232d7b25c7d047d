#include "platform/render/light.h"

#include "platform/core/transform.h"

namespace engine {

Light* Light::Main() {
    const auto& all = AllEnabled();
    return all.empty() ? nullptr : all.front();
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

}  // namespace engine
