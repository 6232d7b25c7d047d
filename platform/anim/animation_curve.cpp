/*
 * Builds, evaluates, reads and writes keyframe curves. The sorting constructor and AddKey keep the
 * key list in time order, and Evaluate relies on that order for its binary search. Reading checks
 * the JSON key by key into a local list and hands it to the constructor; writing turns the list
 * back into the same JSON form.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    // A plain sort could swap two keys that share a time and so turn a step upside down.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Flat(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    const float dt = timeEnd - timeStart;
    // Equal times would divide by zero, so the slope falls back to 0 and the two keys form a step.
    // Swapped ends still give the same line: (2, 10) to (0, 0) has slope -10 / -2 = 5, and the
    // constructor puts the keys in order.
    const float slope = dt != 0 ? (valueEnd - valueStart) / dt : 0;
    return AnimationCurve(
        {{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
    // The search finds the first key that is strictly later, so with times 0, 1, 1, 2 a new key at
    // 1 lands at index 3.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto placed = m_Keys.insert(it, key);
    return size_t(placed - m_Keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    const Keyframe& first = m_Keys.front();
    const Keyframe& last = m_Keys.back();
    // The two range checks also guard the search below: past them it can return neither the first
    // key, which has no predecessor, nor the end.
    if (!(time > first.time)) return first.value;  // NaN counts as before the start
    if (time >= last.time) return last.value;
    // The first key after `time`; the segment runs from the one before it.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // The hold lasts until b's time. From there on the search picks b as the segment's start, so
    // the value jumps to b's.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // The tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt on
    // both. Halfway from value 1 with out tangent -2 at time 0 to value 0 with in tangent 0 at
    // time 1, the weights are 0.5, 0.125, 0.5 and -0.125, which gives 0.5 - 0.25 = 0.25.
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

namespace {

// Each member name picks the float to fill, and one shared read at the end of the loop does the
// conversion. Tangents that are left out keep the 0 from Keyframe, but time and value must be
// present.
bool ReadKey(const Json& j, Keyframe& key, ReadContext& ctx) {
    if (!j.is_object())
        return FailExpected(ctx, "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", j);
    bool hasTime = false, hasValue = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Step step(ctx, it.key());
        float* target = nullptr;
        if (it.key() == "time") {
            target = &key.time;
            hasTime = true;
        } else if (it.key() == "value") {
            target = &key.value;
            hasValue = true;
        } else if (it.key() == "inTangent") {
            target = &key.inTangent;
        } else if (it.key() == "outTangent") {
            target = &key.outTangent;
        } else {
            return ctx.Fail("unknown member '" + it.key() +
                            "' (a key has time, value, inTangent and outTangent)");
        }
        if (!Codec<float>::Read(it.value(), *target, ctx)) return false;
    }
    if (!hasTime) return ctx.Fail("expected a key with a \"time\"");
    if (!hasValue) return ctx.Fail("expected a key with a \"value\"");
    return true;
}

}  // namespace

bool ReadAnimationCurve(const Json& j, AnimationCurve& out, ReadContext& ctx,
                        std::initializer_list<std::string_view> reserved) {
    if (!j.is_object()) return FailExpected(ctx, "a curve {\"keys\": [...]}", j);
    // Keys gather in a local list, so a failure part way leaves `out` as it was. An object without
    // "keys" is accepted and gives an empty curve.
    std::vector<Keyframe> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end()) continue;
        ReadContext::Step step(ctx, it.key());
        if (it.key() != "keys")
            return ctx.Fail("unknown member '" + it.key() + "' (a curve has keys)");
        const Json& list = it.value();
        if (!list.is_array()) return FailExpected(ctx, "an array of keys", list);
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Step item(ctx, i);
            Keyframe key;
            if (!ReadKey(list[i], key, ctx)) return false;
            // Equal times pass, because two keys at one time make a step. The constructor would
            // sort late keys silently; here they are reported as an authoring mistake instead.
            if (!keys.empty() && key.time < keys.back().time) {
                ReadContext::Step at(ctx, "time");
                return ctx.Fail("keys must be in time order: this key's time " +
                                fmt::format("{}", key.time) + " comes after a key at " +
                                fmt::format("{}", keys.back().time));
            }
            keys.push_back(key);
        }
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

Json WriteAnimationCurve(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.Keys())
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", k.inTangent},
                        {"outTangent", k.outTangent}});
    return Json{{"keys", std::move(keys)}};
}

}  // namespace engine
