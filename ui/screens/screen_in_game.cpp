#include "ui/screens/screen_in_game.h"

#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"

void Screen_InGame::OnEnable() {
    MenuScreenBase::OnEnable();
    engine::Component* tutorial = m_Tutorial.Get();
    if (!tutorial) return;
    StorageManager* storage = StorageManager::Instance();
    tutorial->GetGameObject().SetActive(storage->CurrentLevel() == storage->StartLevelIndex);
}
