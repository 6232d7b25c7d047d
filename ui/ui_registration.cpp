#include "ui/ui_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/buttons/extended_button.h"
#include "ui/debug/debug_registration.h"
#include "ui/hud/hud_manager.h"
#include "ui/menus/menu_manager.h"

using namespace QuillfenSDK;

void RegisterGameUiComponents(engine::ComponentRegistry& r) {
    RegisterDebugComponents(r);
    r.Add<MenuScreensRefs>();
    r.Add<MenuManager>()
        .Field("DontDestroyLoad", &Singleton<MenuManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<MenuManager>::m_IsSingletonLogsEnabled)
        .Field("MenuScreensRefs", &MenuManagerBase::MenuScreensRefs);
    r.Add<HUDManager>()
        .Field("DontDestroyLoad", &Singleton<HUDManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<HUDManager>::m_IsSingletonLogsEnabled)
        .Field("m_InputButton", &HUDManagerBase::m_InputButton)
        .Field("m_LevelText", &HUDManagerBase::m_LevelText)
        .Field("UICamera", &HUDManager::UICamera)
        .Field("FreeToUseRect", &HUDManager::FreeToUseRect);
    engine::Selectable::AddSelectableFields(r.Add<ExtendedButton>())
        .Field("m_OriginalImage", &ExtendedButton::m_OriginalImage)
        .Field("m_Images", &ExtendedButton::m_Images)
        .Field("m_ImagesOriginalColors", &ExtendedButton::m_ImagesOriginalColors)
        .Field("m_Texts", &ExtendedButton::m_Texts)
        .Field("m_TextsOriginalColors", &ExtendedButton::m_TextsOriginalColors)
        .Field("m_TextsTMP", &ExtendedButton::m_TextsTMP)
        .Field("m_TextsTMPOriginalColors", &ExtendedButton::m_TextsTMPOriginalColors)
        .Field("m_TextsTMPOutlineOriginalColors", &ExtendedButton::m_TextsTMPOutlineOriginalColors)
        .Field("m_EnableJuice", &ExtendedButton::m_EnableJuice)
        .Field("m_JuiceStrength", &ExtendedButton::m_JuiceStrength);
}
