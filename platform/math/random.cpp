/*
 * Draws integers and floats from one generator shared by the whole program. It starts from a fixed
 * seed, so runs repeat their sequence unless InitState reseeds it. Every draw advances that shared
 * state, so an added call changes all later results.
 */
#include "platform/math/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(0x5eedULL);
    return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without advancing the generator.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    double u = std::generate_canonical<double, 53>(Generator());  // [0, 1)
    // Stretch so the upper end is reachable as well.
    double t = u * (1.0 + 1.0 / 9007199254740992.0);
    if (t > 1.0) t = 1.0;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
