/*
 * Hooks the restart button while shown and decides at each opening whether the tutorial panel
 * appears.
 */
#include "ui/screens/screen_in_game.h"

#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

void Screen_InGame::OnEnable() {
    MenuScreenBase::OnEnable();
    // Hooked before the tutorial check, whose early return would otherwise skip it.
    if (engine::Button* b = m_Restart.Get()) b->OnClick().Add<&Screen_InGame::OnClickRestart>(this);
    engine::Component* tutorial = m_Tutorial.Get();
    if (!tutorial) return;
    StorageManager* storage = StorageManager::Instance();
    // Also switches the panel off on other levels, so it need not be authored hidden.
    tutorial->GetGameObject().SetActive(storage->CurrentLevel() == storage->StartLevelIndex);
}

void Screen_InGame::OnDisable() {
    MenuScreenBase::OnDisable();
    if (engine::Button* b = m_Restart.Get()) b->OnClick().RemoveAll(this);
}

void Screen_InGame::OnClickRestart() {
    // As the failed screen's restart: the same level, from its start.
    QuillfenSDK::GameManager::Instance()->LevelRestarted();
}
