#pragma once
// Authored values of particle systems: a number that may be a random range,
// a colour gradient, and an emission burst.

#include <vector>

#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace engine {

// A value picked for each particle between min and max (both ends included).
// Authored as a number (a constant) or as [min, max].
struct FloatRange {
    float min = 0;
    float max = 0;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    // One pick (from the engine's random numbers, unless the range is one value).
    float Pick() const;
    bool operator==(const FloatRange&) const = default;
};

template <>
struct Codec<FloatRange> {
    static bool Read(const Json& j, FloatRange& out, ReadContext& ctx);
    static Json Write(const FloatRange& v);
};

struct GradientKey {
    float time = 0;  // 0..1 over a particle's life
    Color color{1, 1, 1, 1};
    static void Fields(FieldTable<GradientKey>& t) {
        t.Field("time", &GradientKey::time);
        t.Field("color", &GradientKey::color);
    }
};

// Colours at times 0..1, blended linearly between keys and held before the
// first and after the last. No keys: white.
//   {"keys": [{"time": 0, "color": [1, 0.8, 0.2, 1]}, {"time": 1, "color": [1, 0, 0, 0]}]}
struct Gradient {
    std::vector<GradientKey> keys;
    Color Evaluate(float t) const;
    // Authored keys out of time order are put in order after reading.
    void SortKeys();
    static void Fields(FieldTable<Gradient>& t) { t.Field("keys", &Gradient::keys); }
};

// `count` particles at `time` seconds into each cycle of the system, repeated
// `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
    static void Fields(FieldTable<ParticleBurst>& t) {
        t.Field("time", &ParticleBurst::time);
        t.Field("count", &ParticleBurst::count);
        t.Field("cycles", &ParticleBurst::cycles);
        t.Field("interval", &ParticleBurst::interval);
    }
};

}  // namespace engine
