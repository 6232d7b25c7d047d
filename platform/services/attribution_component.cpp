/*
 * Passes the configuration on to whichever OutsideServices is current when Start is called.
 */
#include "platform/services/attribution_component.h"

#include "platform/services/outside_services.h"

namespace engine {

void AttributionComponent::Start(const AttributionConfig& config) {
    OutsideServices::Current().Attribution().Start(config);
}

}  // namespace engine
