/*
 * Binds the restart button while shown and passes its click to GameManager::LevelRestarted.
 */
#include "ui/screens/screen_level_failed.h"

#include "framework/game_manager/game_manager.h"
#include "platform/ui/button.h"

void Screen_LevelFailed::OnEnable() {
    MenuScreenBase::OnEnable();
    if (engine::Button* b = m_TapToRestart.Get())
        b->OnClick().Add<&Screen_LevelFailed::onClickNoThanks>(this);
}

void Screen_LevelFailed::OnDisable() {
    MenuScreenBase::OnDisable();
    // Undoes the hook from OnEnable, so reopening does not stack listeners.
    if (engine::Button* b = m_TapToRestart.Get()) b->OnClick().RemoveAll(this);
}

void Screen_LevelFailed::onClickNoThanks() {
    QuillfenSDK::GameManager::Instance()->LevelRestarted();
}
