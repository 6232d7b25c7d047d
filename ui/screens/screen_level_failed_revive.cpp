/*
 * Binds its two buttons while shown; the restart one goes straight to GameManager::ResetGame.
 */
#include "ui/screens/screen_level_failed_revive.h"

#include "framework/game_manager/game_manager.h"
#include "ui/buttons/extended_button.h"

using namespace QuillfenSDK;

void Screen_LevelFailedRevive::OnEnable() {
    MenuScreenBase::OnEnable();
    if (ExtendedButton* b = m_TapToRestartButton.Get())
        b->OnClick().Add<&Screen_LevelFailedRevive::onClickNoThanks>(this);
    if (ExtendedButton* b = m_ReviveButton.Get())
        b->OnClick().Add<&Screen_LevelFailedRevive::onClickRevive>(this);
}

void Screen_LevelFailedRevive::OnDisable() {
    MenuScreenBase::OnDisable();
    // Both hooks are removed so that reopening does not leave two listeners on a button.
    if (ExtendedButton* b = m_TapToRestartButton.Get()) b->OnClick().RemoveAll(this);
    if (ExtendedButton* b = m_ReviveButton.Get()) b->OnClick().RemoveAll(this);
}

void Screen_LevelFailedRevive::onClickNoThanks() {
    // Screen_LevelFailed calls LevelRestarted here instead, so the two handlers are not
    // interchangeable.
    GameManager::Instance()->ResetGame();
}
