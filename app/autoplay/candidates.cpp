#include "app/autoplay/candidates.h"

#include <algorithm>
#include <cmath>

namespace arcblade::autoplay {
namespace {

constexpr int kDirections = 16;
constexpr float kLengths[] = {1.0f, 0.5f, 0.75f, 0.25f, 0.12f};

// How far the finger can go from the middle in a direction before it
// leaves the screen.
float Reach(const Vector2& half, const Vector2& direction) {
    constexpr float kMargin = 8;
    float t = 1e9f;
    if (std::abs(direction.x) > 1e-6f) t = std::min(t, (half.x - kMargin) / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f) t = std::min(t, (half.y - kMargin) / std::abs(direction.y));
    return std::max(0.0f, t);
}

}  // namespace

std::vector<Launch> Candidates(BotWorld& world, const Situation& situation, int budget) {
    std::vector<Launch> out;
    const size_t limit = size_t(std::max(1, budget));
    for (const Goal& goal : Goals()) {
        if (situation.hasGun && goal.kind != Goal::Kind::Enemy && goal.kind != Goal::Kind::Bomb)
            continue;
        Launch aimed;
        aimed.kind = Launch::Kind::Aimed;
        aimed.target = goal.at;
        // Past an enemy so that the launch flies into it rather than short of it.
        aimed.beyond = goal.kind == Goal::Kind::Enemy ? 1.0f : 0.0f;
        out.push_back(aimed);
    }
    const Vector2 half = world.ScreenSize() * 0.5f;
    const int lengths = situation.hasGun ? 1 : int(std::size(kLengths));
    for (int l = 0; l < lengths; ++l)
        for (int d = 0; d < kDirections; ++d) {
            const float a = 6.28318531f * float(d) / kDirections;
            const Vector2 dir(std::sin(a), -std::cos(a));  // the first pulls straight down
            Launch grid;
            grid.offset = dir * (Reach(half, dir) * kLengths[l]);
            out.push_back(grid);
        }
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace arcblade::autoplay
