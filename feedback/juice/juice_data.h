#pragma once
// The juice records: what a named moment of play does (a haptic pulse, a
// camera shake, a slow-motion dip), as authored on the juice manager.

#include "platform/core/enum_range.h"

#include "framework/config/camera_shake_data.h"
#include "framework/extensions/serialized_dictionary.h"
#include "platform/anim/animation_curve.h"
#include "platform/assets/field_table.h"
#include "platform/haptics/haptics.h"

enum class eJuice : int { Win = 0, Lose = 1, CheerleaderJoin = 2, Move = 3, CheerleaderLose = 4 };
ENGINE_ENUM_RANGE(eJuice, eJuice::Win, eJuice::CheerleaderLose);

namespace QuillfenSDK {

struct SlowMoData {
    float Delay = 0;               // game seconds before the dip
    float SlowMoDurration = 0.5f;  // real seconds the dip lasts
    // Progress through the dip (0 at its start, 1 at its end) to the time scale.
    engine::AnimationCurve SlowMoCurve;

    static void Fields(engine::FieldTable<SlowMoData>& t) {
        t.Field("Delay", &SlowMoData::Delay)
            .Field("SlowMoDurration", &SlowMoData::SlowMoDurration)
            .Field("SlowMoCurve", &SlowMoData::SlowMoCurve);
    }
};

struct JuiceData {
    bool DoShake = false;
    CameraShakeData ShakeData;
    bool DoHaptics = false;
    engine::HapticKind HapticType = engine::HapticKind::Selection;
    bool DoSlowMo = false;
    QuillfenSDK::SlowMoData SlowMoData;

    static void Fields(engine::FieldTable<JuiceData>& t) {
        t.Field("DoShake", &JuiceData::DoShake)
            .Field("ShakeData", &JuiceData::ShakeData)
            .Field("DoHaptics", &JuiceData::DoHaptics)
            .Field("HapticType", &JuiceData::HapticType)
            .Field("DoSlowMo", &JuiceData::DoSlowMo)
            .Field("SlowMoData", &JuiceData::SlowMoData);
    }
};

class DictionaryJuiceTypeListJuiceConfig : public SerializedDictionary<eJuice, JuiceData> {};

}  // namespace QuillfenSDK
