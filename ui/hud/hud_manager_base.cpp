#include "ui/hud/hud_manager_base.h"

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/storage/storage_manager.h"
#include "input/input_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/buttons/extended_button.h"
#include "ui/hud/hud_manager.h"

namespace QuillfenSDK {

const HUDVariablesEditor& HUDManagerBase::m_HUDVars() {
    static const HUDVariablesEditor kDefaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->HUD : kDefaults;
}

std::string HUDManagerBase::LevelString() const {
    return "Level " + std::to_string(StorageManager::Instance()->CurrentLevel() + 1);
}

void HUDManagerBase::OnEnable() {
    if (ExtendedButton* button = m_InputButton.Get()) {
        button->OnDownEvent.Add<&HUDManagerBase::InputDown>(this);
        button->OnUpEvent.Add<&HUDManagerBase::InputUp>(this);
    }
    GameManagerBase::OnLevelReset.Add<&HUDManagerBase::OnReset>(this);
    OnReset();
}

void HUDManagerBase::OnDisable() {
    Singleton<HUDManager>::OnDisable();
    if (ExtendedButton* button = m_InputButton.Get()) {
        button->OnDownEvent.Remove<&HUDManagerBase::InputDown>(this);
        button->OnUpEvent.Remove<&HUDManagerBase::InputUp>(this);
    }
    GameManagerBase::OnLevelReset.Remove<&HUDManagerBase::OnReset>(this);
}

void HUDManagerBase::OnReset() {
    UpdateCurrentLevelText();
}

void HUDManagerBase::InputDown(const engine::PointerEventData&) {
    InputManager::Instance()->InputDown();
}

void HUDManagerBase::InputUp(const engine::PointerEventData&) {
    InputManager::Instance()->InputUp();
}

void HUDManagerBase::UpdateCurrentLevelText() {
    if (engine::Text* text = m_LevelText.Get()) text->SetText(LevelString());
}

}  // namespace QuillfenSDK
