/*
 * Makes the analytics manager known to the registry, so data can set the two fields it inherits
 * from its singleton base.
 */
#include "services/services_components.h"

#include "platform/assets/component_registry.h"
#include "services/analytics/analytics_manager.h"

void RegisterServicesComponents(engine::ComponentRegistry& r) {
    using QuillfenSDK::AnalyticsManager;
    r.Add<AnalyticsManager>()
        .Field("DontDestroyLoad", &Singleton<AnalyticsManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<AnalyticsManager>::m_IsSingletonLogsEnabled);
}
