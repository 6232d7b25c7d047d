/*
 * Combines the record's own flag with the developer switch of GameSettings, answering false while
 * no settings asset is found.
 */
#include "framework/config/debug_variables_editor.h"

#include "framework/config/game_settings.h"

namespace QuillfenSDK {

bool DebugVariablesEditorBase::IsDebugMode() const {
    if (!m_EnableDebug) return false;
    GameSettings* settings = GameSettings::Instance();
    return settings && settings->BuildSettings.IsDeveloperMode;
}

}  // namespace QuillfenSDK
