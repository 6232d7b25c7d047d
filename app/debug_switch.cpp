/*
 * Sets the debug flag on the GameConfig in memory, reporting false when there is none.
 */
#include "app/debug_switch.h"

#include "framework/config/game_config.h"

namespace arcblade {

bool EnableDebugSwitch() {
    QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    if (!config) return false;
    config->Debug.m_EnableDebug = true;
    return true;
}

}  // namespace arcblade
