#include "ui/debug/screen_debug.h"

#include "framework/config/game_config.h"
#include "platform/core/game_object.h"

void Screen_Debug::OnEnable() {
    MenuScreenBase::OnEnable();
    if (engine::GameObject* grid = m_Grid.Get())
        grid->SetActive(QuillfenSDK::GameConfig::Instance()->Debug.ShowGrid());
}
