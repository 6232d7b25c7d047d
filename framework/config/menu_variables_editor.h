/*
 * Describes a single menu delay and an empty tween record, which GameConfig holds as Menus and
 * Tweens.
 */
#pragma once
// The menu and tween records of GameConfig.

#include "platform/assets/field_table.h"

namespace QuillfenSDK {

struct MenuVariablesEditorBase {
    float TimeToShowNoThanks = 1;
};

struct MenuVariablesEditor : MenuVariablesEditorBase {
    static void Fields(engine::FieldTable<MenuVariablesEditor>& t) {
        t.Field("TimeToShowNoThanks", &MenuVariablesEditor::TimeToShowNoThanks);
    }
};

struct TweenVariablesEditorBase {};

// Has no values; the empty Fields lets GameConfig register Tweens like its other records.
struct TweenVariablesEditor : TweenVariablesEditorBase {
    static void Fields(engine::FieldTable<TweenVariablesEditor>&) {}
};

}  // namespace QuillfenSDK
