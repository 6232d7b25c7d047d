/*
 * Registers the interface components, most with a table of named fields tied to member pointers.
 * The tables carry authored values, so run-time state stays out of them. Two templates add the
 * fields shared by screens and by money displays, then return the table so that the caller can
 * chain its own. A key is a string separate from its pointer: renaming a member does not rename
 * the key.
 */
#include "ui/ui_registration.h"

#include "feedback/animators/animators.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/buttons/extended_button.h"
#include "ui/buttons/extended_button_interactible.h"
#include "ui/buttons/haptics_toggle_button.h"
#include "ui/buttons/menu_open_button.h"
#include "ui/buttons/switch_button.h"
#include "ui/debug/debug_registration.h"
#include "ui/hud/floating_joystick.h"
#include "ui/hud/hud_manager.h"
#include "ui/hud/level_progress.h"
#include "ui/menus/menu_manager.h"
#include "ui/money/coin_lerp_anim.h"
#include "ui/money/money_updater.h"
#include "ui/screens/screen_in_game.h"
#include "ui/screens/screen_level_completed.h"
#include "ui/screens/screen_level_failed.h"
#include "ui/screens/screen_level_failed_revive.h"
#include "ui/screens/screen_settings.h"
#include "ui/screens/screen_shop.h"
#include "ui/screens/screen_welcome.h"

using namespace QuillfenSDK;

namespace {

// T must derive from MenuScreenBase, or the member pointer will not convert. Returning a reference
// lets the fields chained by callers land in the same table and not in a copy.
template <typename T>
engine::FieldTable<T>& Screen(engine::ComponentRegistry& r) {
    return r.Add<T>().Field("HideOnReset", &MenuScreenBase::HideOnReset);
}

// The four handles live in the common base, so a new one there needs adding only once, here. The
// base itself is not registered; its constructors are protected.
template <typename T>
engine::FieldTable<T>& MoneyDisplay(engine::ComponentRegistry& r) {
    return r.Add<T>()
        .Field("m_CoinText", &MoneyContainerBase::m_CoinText)
        .Field("m_TextScaler", &MoneyContainerBase::m_TextScaler)
        .Field("m_MoneyTarget", &MoneyContainerBase::m_MoneyTarget)
        .Field("m_IconScaler", &MoneyContainerBase::m_IconScaler);
}

}  // namespace

void RegisterGameUiComponents(engine::ComponentRegistry& r) {
    RegisterDebugComponents(r);
    // No fields are needed for MenuScreenList: OnCreate fills it from the child objects.
    r.Add<MenuScreensRefs>();
    // Singleton is a template, so each manager has its own base class and must name its own
    // instantiation in these pointers.
    r.Add<MenuManager>()
        .Field("DontDestroyLoad", &Singleton<MenuManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<MenuManager>::m_IsSingletonLogsEnabled)
        .Field("MenuScreensRefs", &MenuManagerBase::MenuScreensRefs);
    r.Add<HUDManager>()
        .Field("DontDestroyLoad", &Singleton<HUDManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<HUDManager>::m_IsSingletonLogsEnabled)
        .Field("m_InputButton", &HUDManagerBase::m_InputButton)
        .Field("m_LevelText", &HUDManagerBase::m_LevelText)
        .Field("m_CoinUpdater", &HUDManagerBase::m_CoinUpdater)
        .Field("UICamera", &HUDManager::UICamera)
        .Field("FreeToUseRect", &HUDManager::FreeToUseRect);
    // AddSelectableFields adds the fields of the Selectable part first and hands back the table
    // for the button's own.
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
    r.Add<ExtendedButtonInteractible>()
        .Field("m_Image", &ExtendedButtonInteractible::m_Image)
        .Field("m_TextTMP", &ExtendedButtonInteractible::m_TextTMP)
        .Field("m_Text", &ExtendedButtonInteractible::m_Text)
        .Field("m_InteractibleColor", &ExtendedButtonInteractible::m_InteractibleColor)
        .Field("m_NonInteractibleColor", &ExtendedButtonInteractible::m_NonInteractibleColor);
    // For the switch on the settings screen the authored state does not last: Screen_Settings sets
    // it from storage at each opening.
    r.Add<SwitchButton>()
        .Field("m_SwitchBG", &SwitchButton::m_SwitchBG)
        .Field("m_Handle", &SwitchButton::m_Handle)
        .Field("m_HandlePositionOn", &SwitchButton::m_HandlePositionOn)
        .Field("m_HandlePositionOff", &SwitchButton::m_HandlePositionOff)
        .Field("m_SwitchSpriteON", &SwitchButton::m_SwitchSpriteON)
        .Field("m_SwitchSpriteOFF", &SwitchButton::m_SwitchSpriteOFF)
        .Field("m_CurrentValue", &SwitchButton::m_CurrentValue);
    r.Add<HapticsToggleButton>()
        .Field("m_HapticsButton", &HapticsToggleButton::m_HapticsButton)
        .Field("m_HapticsON", &HapticsToggleButton::m_HapticsON)
        .Field("m_HapticsOFF", &HapticsToggleButton::m_HapticsOFF)
        .Field("m_ColorBackground", &HapticsToggleButton::m_ColorBackground)
        .Field("m_Background", &HapticsToggleButton::m_Background)
        .Field("m_BackgroundOn", &HapticsToggleButton::m_BackgroundOn)
        .Field("m_BackgroundOff", &HapticsToggleButton::m_BackgroundOff);

    r.Add<MenuOpenButton>()
        .Field("m_Button", &MenuOpenButton::m_Button)
        .Field("m_Screen", &MenuOpenButton::m_Screen);

    Screen<Screen_Welcome>(r).Field("m_TapToStartButton", &Screen_Welcome::m_TapToStartButton);
    // Both handles may stay empty; the screen checks each before using it.
    Screen<Screen_InGame>(r)
        .Field("m_Tutorial", &Screen_InGame::m_Tutorial)
        .Field("m_Restart", &Screen_InGame::m_Restart);
    // m_RewardOwed and m_CanClickButtons are not listed, being run-time state: OweReward sets the
    // first, and opening the screen sets the second.
    Screen<Screen_LevelCompleted>(r)
        .Field("m_ContinueButton", &Screen_LevelCompleted::m_ContinueButton)
        .Field("m_RewardCoins", &Screen_LevelCompleted::m_RewardCoins)
        .Field("m_RewardSpawn", &Screen_LevelCompleted::m_RewardSpawn);
    Screen<Screen_LevelFailed>(r).Field("m_TapToRestart", &Screen_LevelFailed::m_TapToRestart);
    Screen<Screen_LevelFailedRevive>(r)
        .Field("m_TapToRestartButton", &Screen_LevelFailedRevive::m_TapToRestartButton)
        .Field("m_ReviveButton", &Screen_LevelFailedRevive::m_ReviveButton);
    // m_VibrationButton takes the click and m_VibrationSwitch holds the state; a toggle needs both
    // handles set.
    Screen<Screen_Settings>(r)
        .Field("m_VibrationButton", &Screen_Settings::m_VibrationButton)
        .Field("m_CloseButton", &Screen_Settings::m_CloseButton)
        .Field("m_PrivacyPolicyButton", &Screen_Settings::m_PrivacyPolicyButton)
        .Field("m_SFXSlider", &Screen_Settings::m_SFXSlider)
        .Field("m_MusicSlider", &Screen_Settings::m_MusicSlider)
        .Field("m_VibrationSwitch", &Screen_Settings::m_VibrationSwitch);
    // Has no fields of its own, but is registered through the helper to get HideOnReset.
    Screen<Screen_Shop>(r);

    // With AutoPopAnimation false, a money change alters the figure without popping the icon.
    MoneyDisplay<MoneyUpdater>(r).Field("AutoPopAnimation", &MoneyUpdater::AutoPopAnimation);
    MoneyDisplay<CoinHolder>(r);
    // May be left empty: Rect() finds the component on the same object at first use.
    r.Add<Animation::SpriteLerpAnim>().Field("rectTransform",
                                             &Animation::SpriteLerpAnim::rectTransform);
    // rectTransform is listed again for this entry, though it belongs to the base class.
    // m_Callback and m_Arrival are left out, so a copied coin does not carry someone else's
    // callback. The other two fields are overwritten when Animate is given coin data.
    r.Add<Animation::CoinLerpAnim>()
        .Field("rectTransform", &Animation::SpriteLerpAnim::rectTransform)
        .Field("m_LerpData", &Animation::CoinLerpAnim::m_LerpData)
        .Field("m_TargetTransform", &Animation::CoinLerpAnim::m_TargetTransform);

    r.Add<LevelProgress>()
        .Field("m_DeadColor", &LevelProgress::m_DeadColor)
        .Field("m_AliveColor", &LevelProgress::m_AliveColor)
        .Field("m_Sprites", &LevelProgress::m_Sprites);
    // These keys have no m_ prefix because the members have none; the key follows the member's
    // spelling.
    r.Add<FloatingJoystick>()
        .Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle);
}
