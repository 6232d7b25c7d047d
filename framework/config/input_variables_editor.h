#pragma once
// The input record of GameConfig.

#include "framework/config/config_enums.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

struct InputVariablesEditorBase {
    engine::Vector2 DragSensitivity{1, 1};
    float InputThreshold = 0.1f;
    bool InputLerp = false;
    float LerpSpeed = 0;
};

struct InputVariablesEditor : InputVariablesEditorBase {
    eInputType InputType = eInputType::Raycast;

    static void Fields(engine::FieldTable<InputVariablesEditor>& t) {
        t.Field("DragSensitivity", &InputVariablesEditor::DragSensitivity)
            .Field("InputThreshold", &InputVariablesEditor::InputThreshold)
            .Field("InputLerp", &InputVariablesEditor::InputLerp)
            .Field("LerpSpeed", &InputVariablesEditor::LerpSpeed)
            .Field("InputType", &InputVariablesEditor::InputType);
    }
};

}  // namespace QuillfenSDK
