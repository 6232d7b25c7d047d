/*
 * Gives the ads singleton its concrete type, adding nothing to AdsManagerBase.
 */
#pragma once

#include "framework/ads/ads_manager_base.h"

namespace QuillfenSDK {

class AdsManager : public AdsManagerBase {};

}  // namespace QuillfenSDK
