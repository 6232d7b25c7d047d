#pragma once
// The HUD record of GameConfig: the coin reward, screen delays and the main
// buttons' press animation.

#include "framework/config/button_juice.h"
#include "framework/config/coin_anim_data.h"

namespace QuillfenSDK {

struct HUDVariablesEditorBase {
    Animation::CoinUIAnimData CoinUIAnimData;
    float HideLevelCompleteDelay = 0.5f;
    float ShowLevelCompleteDelay = 1;
    float ShowLevelFailedDelay = 1;
    ButtonJuice MainButtonJuice;
};

struct HUDVariablesEditor : HUDVariablesEditorBase {
    static void Fields(engine::FieldTable<HUDVariablesEditor>& t) {
        t.Field("CoinUIAnimData", &HUDVariablesEditor::CoinUIAnimData)
            .Field("HideLevelCompleteDelay", &HUDVariablesEditor::HideLevelCompleteDelay)
            .Field("ShowLevelCompleteDelay", &HUDVariablesEditor::ShowLevelCompleteDelay)
            .Field("ShowLevelFailedDelay", &HUDVariablesEditor::ShowLevelFailedDelay)
            .Field("MainButtonJuice", &HUDVariablesEditor::MainButtonJuice);
    }
};

}  // namespace QuillfenSDK
