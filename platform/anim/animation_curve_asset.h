#pragma once
// AnimationCurveAsset: a curve shared by everything that names its file.
//
// File: {"type": "AnimationCurve", "keys": [{"time": 0, "value": 0}, ...]}

#include "platform/anim/animation_curve.h"
#include "platform/assets/asset.h"

namespace engine {

class AssetDatabase;

class AnimationCurveAsset : public Asset {
  public:
    AnimationCurve curve;
    float Evaluate(float time) const { return curve.Evaluate(time); }
};

void RegisterAnimationCurveAsset(AssetDatabase& database);

}  // namespace engine
