/*
 * Logs one error naming the component's type, its name and the field; the fallback is only printed
 * here, and CheckAuthored assigns it afterwards.
 */
#include "platform/ui/authored_values.h"

#include "platform/core/component.h"
#include "platform/log/log.h"

namespace engine {

void ReportAuthored(const Component& owner, std::string_view field, long long value,
                    std::string_view meaning, long long fallback) {
    Log::Error("{} on '{}': {} is {}, expected {}; using {}", owner.Type().name, owner.Name(),
               field, value, meaning, fallback);
}

}  // namespace engine
