/*
 * Names the concrete class for which AnalyticsManagerBase uses its Singleton.
 */
#pragma once

#include "services/analytics/analytics_manager_base.h"

namespace QuillfenSDK {

class AnalyticsManager : public AnalyticsManagerBase {};

}  // namespace QuillfenSDK
