#pragma once
// AnimationCurve: an authored curve of keyframes, evaluated at a parameter
// (a time, a fraction of an effect, a speed).
//
// Between two keys the curve is a cubic Hermite segment from the first key's
// value and out tangent to the second's value and in tangent (tangents are
// slopes: value per unit of time). Before the first key it holds the first
// value, after the last the last value. Keys share a time to make a step;
// an infinite tangent holds the segment's start value (a stepped key). An
// empty curve is 0 everywhere.
//
// Authored form, as a field or as the body of an "AnimationCurve" asset:
//   {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": -2},
//             {"time": 1, "value": 0}]}
// Tangents default to 0; keys must be in time order.

#include <vector>

#include "platform/assets/field_codec.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys out of time order are sorted (stably, so steps keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // One value from start to end (and, as every curve, beyond).
    static AnimationCurve Flat(float timeStart, float timeEnd, float value);
    // A straight line between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    size_t Length() const { return m_Keys.size(); }
    // Inserts in time order (after keys of the same time); returns its index.
    size_t AddKey(const Keyframe& key);
    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> m_Keys;
};

// Reads the authored form; `reserved` members (like an asset's "type") are
// skipped. Fails with the place and what was expected.
bool ReadAnimationCurve(const Json& j, AnimationCurve& out, ReadContext& ctx,
                        std::initializer_list<std::string_view> reserved = {});
Json WriteAnimationCurve(const AnimationCurve& curve);

template <>
struct Codec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
        return ReadAnimationCurve(j, out, ctx);
    }
    static Json Write(const AnimationCurve& c) { return WriteAnimationCurve(c); }
};

}  // namespace engine
