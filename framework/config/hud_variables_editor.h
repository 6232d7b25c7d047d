#pragma once
// The HUD record of GameConfig: the coin reward, screen delays and the main
// buttons' press animation.

#include <string>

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
    // The level caption while the tutorial plays (a negative current
    // level); empty: numbered like any level.
    std::string TutorialCaption;

    static void Fields(engine::FieldTable<HUDVariablesEditor>& t) {
        t.Field("CoinUIAnimData", &HUDVariablesEditor::CoinUIAnimData)
            .Field("HideLevelCompleteDelay", &HUDVariablesEditor::HideLevelCompleteDelay)
            .Field("ShowLevelCompleteDelay", &HUDVariablesEditor::ShowLevelCompleteDelay)
            .Field("ShowLevelFailedDelay", &HUDVariablesEditor::ShowLevelFailedDelay)
            .Field("MainButtonJuice", &HUDVariablesEditor::MainButtonJuice)
            .Field("TutorialCaption", &HUDVariablesEditor::TutorialCaption);
    }
};

}  // namespace QuillfenSDK
