#pragma once
// CameraShakeData: one camera shake, as a juice effect authors it. The
// strength follows EaseCurve over the remaining fraction of the shake (1 at
// the start, 0 at the end).

#include "platform/anim/animation_curve.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

struct CameraShakeData {
    float Delay = 0;
    float PositionMagnitude = 0.1f;
    float RotationMagnitude = 5;
    float Durration = 0.2f;
    bool ShakeRotation = false;
    bool ShakePosition = true;
    engine::Vector3 PositionAxis{1, 1, 0};
    engine::Vector3 RotationAxis{1, 1, 1};
    engine::AnimationCurve EaseCurve;

    static void Fields(engine::FieldTable<CameraShakeData>& t) {
        t.Field("Delay", &CameraShakeData::Delay)
            .Field("PositionMagnitude", &CameraShakeData::PositionMagnitude)
            .Field("RotationMagnitude", &CameraShakeData::RotationMagnitude)
            .Field("Durration", &CameraShakeData::Durration)
            .Field("ShakeRotation", &CameraShakeData::ShakeRotation)
            .Field("ShakePosition", &CameraShakeData::ShakePosition)
            .Field("PositionAxis", &CameraShakeData::PositionAxis)
            .Field("RotationAxis", &CameraShakeData::RotationAxis)
            .Field("EaseCurve", &CameraShakeData::EaseCurve);
    }
};

}  // namespace QuillfenSDK
