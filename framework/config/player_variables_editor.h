/*
 * Keeps the hero's tuning numbers as plain floats with defaults and lists them for the field
 * table; nothing here checks or clamps them.
 */
#pragma once
// The hero record of GameConfig: time scale, aiming and bullets.

#include "platform/assets/field_table.h"

namespace QuillfenSDK {

struct PlayerVariablesEditorBase {};

struct PlayerVariablesEditor : PlayerVariablesEditorBase {
    float TimeScaleVelocityFactor = 10;
    // The defaults span 1 to 10. The order of the two limits is not enforced here, so an edit has
    // to keep the maximum above the minimum.
    float MaxAimRange = 10;
    float MinAimRange = 1;
    float DefaultMaxHeight = 1;
    // The spelling Hight is also the authored key, so a rename has to cover the assets too.
    float TargetJumpHight = 1;
    float RotationSpeed = 10;
    float SlowMoLerpSpeed = 5;
    // One hundredth rather than 0, since a time scale of 0 would stop whatever advances by scaled
    // time.
    float MinimumTimeScale = 0.01f;
    float BulletForce = 30;

    static void Fields(engine::FieldTable<PlayerVariablesEditor>& t) {
        t.Field("TimeScaleVelocityFactor", &PlayerVariablesEditor::TimeScaleVelocityFactor)
            .Field("MaxAimRange", &PlayerVariablesEditor::MaxAimRange)
            .Field("MinAimRange", &PlayerVariablesEditor::MinAimRange)
            .Field("DefaultMaxHeight", &PlayerVariablesEditor::DefaultMaxHeight)
            .Field("TargetJumpHight", &PlayerVariablesEditor::TargetJumpHight)
            .Field("RotationSpeed", &PlayerVariablesEditor::RotationSpeed)
            .Field("SlowMoLerpSpeed", &PlayerVariablesEditor::SlowMoLerpSpeed)
            .Field("MinimumTimeScale", &PlayerVariablesEditor::MinimumTimeScale)
            .Field("BulletForce", &PlayerVariablesEditor::BulletForce);
    }
};

}  // namespace QuillfenSDK
