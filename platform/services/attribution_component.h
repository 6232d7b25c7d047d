#pragma once
// AttributionComponent: the attribution service's presence in the scene,
// on an object of its own, as the service expects to live on one.

#include "platform/core/component.h"
#include "platform/services/platform_services.h"

namespace engine {

class AttributionComponent : public Component {
  public:
    static constexpr const char* kObjectName = "Attribution";
    void Start(const AttributionConfig& config);
};

}  // namespace engine
