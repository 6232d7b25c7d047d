/*
 * Reads, writes and evaluates the authored values of particle effects. A range collapses to a
 * plain number when both ends agree, and a gradient must have been through SortKeys before
 * Evaluate can search it.
 */
#include "platform/render/particle_values.h"

#include <algorithm>

#include "platform/math/random.h"

namespace engine {

float FloatRange::Pick() const {
    // A constant takes no random number, so it leaves the sequence untouched.
    return min == max ? min : Random::Range(min, max);
}

bool Codec<FloatRange>::Read(const Json& j, FloatRange& out, ReadContext& ctx) {
    if (j.is_number()) {
        float v = 0;
        if (!Codec<float>::Read(j, v, ctx)) return false;
        out = FloatRange(v);
        return true;
    }
    float v[2];
    if (!ReadNumbers(j, v, 2, 2, "a number or a range [min, max]", ctx)) return false;
    // Ends given in reverse are swapped: [3, 1] reads as 1 to 3.
    out = FloatRange(std::min(v[0], v[1]), std::max(v[0], v[1]));
    return true;
}

Json Codec<FloatRange>::Write(const FloatRange& v) {
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& b = keys[i];
        if (t < b.time) {
            const GradientKey& a = keys[i - 1];
            float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
            return math::LerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

void Gradient::SortKeys() {
    // Stable, so keys sharing a time keep their authored order and a hard colour step keeps its
    // direction.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

}  // namespace engine
