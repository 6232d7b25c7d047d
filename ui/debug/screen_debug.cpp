#include "ui/debug/screen_debug.h"

#include "framework/config/game_config.h"
#include "platform/core/game_object.h"

void Screen_Debug::OnEnable() {
    MenuScreenBase::OnEnable();
    if (engine::GameObject* grid = m_Grid.Get()) {
        // Without a configuration (reported by its lookup) there is no grid.
        QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
        grid->SetActive(config && config->Debug.ShowGrid());
    }
}
