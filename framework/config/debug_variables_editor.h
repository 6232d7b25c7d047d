#pragma once
// The debug record of GameConfig.

#include "platform/assets/field_table.h"

namespace QuillfenSDK {

struct DebugVariablesEditorBase {
    bool m_EnableDebug = true;

    // The game's debug switch and the build's developer switch (GameSettings) both on.
    bool IsDebugMode() const;
};

struct DebugVariablesEditor : DebugVariablesEditorBase {
    bool m_ShowVisualGrid = false;

    bool ShowGrid() const { return IsDebugMode() && m_ShowVisualGrid; }

    static void Fields(engine::FieldTable<DebugVariablesEditor>& t) {
        t.Field("m_EnableDebug", &DebugVariablesEditor::m_EnableDebug)
            .Field("m_ShowVisualGrid", &DebugVariablesEditor::m_ShowVisualGrid);
    }
};

}  // namespace QuillfenSDK
