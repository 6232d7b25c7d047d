/*
 * Keeps the button animation values as plain members with defaults, and lists each under a text
 * name in a field table. A setting therefore has two places to keep in step, its member and its
 * table entry.
 */
#pragma once
// ButtonJuice: the press-and-release animation settings shared by every
// juiced button. Ease fields hold the tweening library's integer selector.

#include "framework/config/config_enums.h"
#include "platform/assets/field_table.h"

namespace QuillfenSDK {

struct ButtonJuice {
    float DownDurration = 0.25f;
    float ScaleDown = 0.85f;
    int DownEase = EaseSelector::InElastic;
    bool DoVibrateDown = true;
    float UpShakeDurration = 0.25f;
    float UpResetDurration = 0.1f;
    float Strength = 0.5f;
    bool DoVibrateUp = false;
    int UpEase = EaseSelector::InOutElastic;

    // The table is keyed by these strings, not by the C++ names, so a member can be renamed
    // without touching its string. The spelling Durration is part of the key.
    static void Fields(engine::FieldTable<ButtonJuice>& t) {
        t.Field("DownDurration", &ButtonJuice::DownDurration)
            .Field("ScaleDown", &ButtonJuice::ScaleDown)
            .Field("DownEase", &ButtonJuice::DownEase)
            .Field("DoVibrateDown", &ButtonJuice::DoVibrateDown)
            .Field("UpShakeDurration", &ButtonJuice::UpShakeDurration)
            .Field("UpResetDurration", &ButtonJuice::UpResetDurration)
            .Field("Strength", &ButtonJuice::Strength)
            .Field("DoVibrateUp", &ButtonJuice::DoVibrateUp)
            .Field("UpEase", &ButtonJuice::UpEase);
    }
};

}  // namespace QuillfenSDK
