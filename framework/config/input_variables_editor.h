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
    // Above 0, drags are measured as on a screen this many pixels wide at
    // 350 pixels per inch, the same on both axes, whatever the device's
    // size and density: a thumb's reach then spans the same aim on every
    // phone. 0 keeps the density-based measure.
    float DragReferenceWidth = 0;

    static void Fields(engine::FieldTable<InputVariablesEditor>& t) {
        t.Field("DragSensitivity", &InputVariablesEditor::DragSensitivity)
            .Field("InputThreshold", &InputVariablesEditor::InputThreshold)
            .Field("InputLerp", &InputVariablesEditor::InputLerp)
            .Field("LerpSpeed", &InputVariablesEditor::LerpSpeed)
            .Field("InputType", &InputVariablesEditor::InputType)
            .Field("DragReferenceWidth", &InputVariablesEditor::DragReferenceWidth);
    }
};

}  // namespace QuillfenSDK
