/*
 * Names the concrete pool manager type, adding no members to PoolManagerBase.
 */
#pragma once

#include "framework/pool/pool_manager_base.h"

namespace QuillfenSDK {

class PoolManager : public PoolManagerBase {};

}  // namespace QuillfenSDK
