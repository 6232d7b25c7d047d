/*
 * Keeps a toggle's look in step with the stored vibration setting. The setting lives only in
 * StorageManager: a click flips it there, then UpdateVisuals reads it back.
 */
#include "ui/buttons/haptics_toggle_button.h"

#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void HapticsToggleButton::OnEnable() {
    // Refreshed on every enable, as the setting may have changed while this was disabled.
    UpdateVisuals();
    if (engine::Button* b = m_HapticsButton.Get())
        b->OnClick().Add<&HapticsToggleButton::ToggleHaptics>(this);
}

void HapticsToggleButton::OnDisable() {
    // Pairs with the Add in OnEnable, so enabling again doesn't make one click toggle twice.
    if (engine::Button* b = m_HapticsButton.Get()) b->OnClick().RemoveAll(this);
}

void HapticsToggleButton::UpdateVisuals() {
    bool on = StorageManager::Instance()->IsVibrationOn();
    if (engine::GameObject* go = m_HapticsON.Get()) go->SetActive(on);
    if (engine::GameObject* go = m_HapticsOFF.Get()) go->SetActive(!on);
    if (m_ColorBackground)
        if (engine::Image* bg = m_Background.Get())
            bg->SetColor(on ? m_BackgroundOn : m_BackgroundOff);
}

void HapticsToggleButton::ToggleHaptics() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetIsVibrationOn(!storage->IsVibrationOn());
    UpdateVisuals();
}
