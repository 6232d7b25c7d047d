/*
 * Tells the component registry which debug components authored data can create and which of their
 * members it can fill. Each entry ties a name to a member pointer, so a renamed member can keep
 * its string and existing data still finds it.
 */
#include "ui/debug/debug_registration.h"

#include "framework/debug/remote_config_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "ui/debug/debug_manager.h"
#include "ui/debug/screen_debug.h"

void RegisterDebugComponents(engine::ComponentRegistry& r) {
    // The first two fields come from the Singleton base. Each Singleton<T> is a separate type, so
    // they are registered again for every singleton.
    r.Add<DebugManager>()
        .Field("DontDestroyLoad", &Singleton<DebugManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<DebugManager>::m_IsSingletonLogsEnabled)
        .Field("m_ShowDebugButton", &DebugManager::m_ShowDebugButton)
        .Field("m_DebugPanel", &DebugManager::m_DebugPanel)
        .Field("m_ToggleUIButton", &DebugManager::m_ToggleUIButton)
        .Field("m_NextLevelButton", &DebugManager::m_NextLevelButton)
        .Field("m_PreviousLevelButton", &DebugManager::m_PreviousLevelButton)
        .Field("m_MoneyButton", &DebugManager::m_MoneyButton)
        .Field("m_TrophyButton", &DebugManager::m_TrophyButton)
        .Field("m_UnlockContentButton", &DebugManager::m_UnlockContentButton)
        .Field("m_SdkDebuggerButton", &DebugManager::m_SdkDebuggerButton)
        .Field("m_ResetButton", &DebugManager::m_ResetButton)
        .Field("m_CloseButton", &DebugManager::m_CloseButton);
    r.Add<RemoteConfigManager>()
        .Field("DontDestroyLoad", &Singleton<RemoteConfigManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled",
               &Singleton<RemoteConfigManager>::m_IsSingletonLogsEnabled);
    // HideOnReset belongs to the menu screen base and is listed here so data can set it for this
    // screen.
    r.Add<Screen_Debug>()
        .Field("HideOnReset", &QuillfenSDK::MenuScreenBase::HideOnReset)
        .Field("m_Grid", &Screen_Debug::m_Grid);
}
