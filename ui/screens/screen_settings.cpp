/*
 * Copies the stored settings into the controls on opening and writes changes back through
 * StorageManager while shown. The listeners live from OnEnable to OnDisable, and the change
 * handlers store directly, so closing has nothing left to save. Each slider stores a volume and an
 * on flag together, which keeps the two in step.
 */
#include "ui/screens/screen_settings.h"

#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui/buttons/extended_button.h"
#include "ui/buttons/switch_button.h"
#include "ui/menus/menu_manager.h"

using namespace QuillfenSDK;

void Screen_Settings::OnEnable() {
    MenuScreenBase::OnEnable();
    // Values first, listeners after: showing the stored values writes nothing back.
    InitializeSettingsValues();
    if (engine::Button* b = m_VibrationButton.Get())
        b->OnClick().Add<&Screen_Settings::ToggleVibration>(this);
    if (ExtendedButton* b = m_CloseButton.Get())
        b->OnClick().Add<&Screen_Settings::OnCloseButton>(this);
    if (ExtendedButton* b = m_PrivacyPolicyButton.Get())
        b->OnClick().Add<&Screen_Settings::OnPrivacyButton>(this);
    if (engine::Slider* s = m_SFXSlider.Get())
        s->OnValueChanged().Add<&Screen_Settings::OnSFXVolumeChanged>(this);
    if (engine::Slider* s = m_MusicSlider.Get())
        s->OnValueChanged().Add<&Screen_Settings::OnMusicVolumeChanged>(this);
}

void Screen_Settings::OnDisable() {
    MenuScreenBase::OnDisable();
    // Mirrors OnEnable control by control; a listener added there needs its removal here.
    if (engine::Button* b = m_VibrationButton.Get()) b->OnClick().RemoveAll(this);
    if (ExtendedButton* b = m_CloseButton.Get()) b->OnClick().RemoveAll(this);
    if (ExtendedButton* b = m_PrivacyPolicyButton.Get()) b->OnClick().RemoveAll(this);
    if (engine::Slider* s = m_SFXSlider.Get()) s->OnValueChanged().RemoveAll(this);
    if (engine::Slider* s = m_MusicSlider.Get()) s->OnValueChanged().RemoveAll(this);
}

void Screen_Settings::InitializeSettingsValues() {
    StorageManager* storage = StorageManager::Instance();
    if (SwitchButton* sw = m_VibrationSwitch.Get()) sw->SetState(storage->IsVibrationOn());
    if (ExtendedButton* b = m_PrivacyPolicyButton.Get()) b->GetGameObject().SetActive(false);
    // Setting without notifying keeps the volume handlers silent even if this runs while they are
    // attached.
    if (engine::Slider* s = m_SFXSlider.Get()) s->SetValueWithoutNotify(storage->SFXVolume());
    if (engine::Slider* s = m_MusicSlider.Get()) s->SetValueWithoutNotify(storage->MusicVolume());
}

void Screen_Settings::ToggleVibration() {
    SwitchButton* sw = m_VibrationSwitch.Get();
    // The switch holds the value to flip; without one nothing is stored.
    if (!sw) return;
    sw->SetState(!sw->Value());
    // Read back from the switch, so storage holds what the switch reports.
    StorageManager::Instance()->SetIsVibrationOn(sw->Value());
}

void Screen_Settings::OnCloseButton() {
    // Closing means opening the welcome screen, whichever screen led here.
    MenuManager::Instance()->OpenWelcomeScreen();
}

void Screen_Settings::OnSFXVolumeChanged(float i_Value) {
    StorageManager* storage = StorageManager::Instance();
    storage->SetSFXVolume(i_Value);
    // A value of 0.3 stores 0.3 and on; 0 stores 0 and off, and raising the slider again turns it
    // back on.
    storage->SetIsSFXOn(i_Value > 0);
}

void Screen_Settings::OnMusicVolumeChanged(float i_Value) {
    StorageManager* storage = StorageManager::Instance();
    storage->SetMusicVolume(i_Value);
    storage->SetIsMusicOn(i_Value > 0);
}
