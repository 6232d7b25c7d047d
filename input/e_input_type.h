#pragma once
// eInputType: how the hero is aimed and whether the gameplay camera zooms and
// leads while the pointer is held. The input record of GameConfig stores it,
// so it is declared with the configuration enumerations; the input
// subsystem names it here.

#include "framework/config/config_enums.h"

namespace QuillfenSDK {
using ::eInputType;
}  // namespace QuillfenSDK
