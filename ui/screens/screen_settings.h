#pragma once
// The settings screen: the vibration switch and the two volume sliders show
// the stored settings when the screen opens and store every change at once
// (the sound manager applies them to the audio groups each frame).

#include "platform/core/ref.h"
#include "ui/menus/menu_screen_base.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine
namespace QuillfenSDK {
class ExtendedButton;
}
class SwitchButton;

class Screen_Settings : public QuillfenSDK::MenuScreenBase {
  public:
    engine::Ref<engine::Button> m_VibrationButton;
    engine::Ref<QuillfenSDK::ExtendedButton> m_CloseButton;
    engine::Ref<QuillfenSDK::ExtendedButton> m_PrivacyPolicyButton;
    engine::Ref<engine::Slider> m_SFXSlider;
    engine::Ref<engine::Slider> m_MusicSlider;
    engine::Ref<SwitchButton> m_VibrationSwitch;

    void OnEnable() override;
    void OnDisable() override;
    void InitializeSettingsValues();
    void ToggleVibration();
    void OnCloseButton();
    void OnPrivacyButton() {}
    void OnSFXVolumeChanged(float i_Value);
    void OnMusicVolumeChanged(float i_Value);
};
