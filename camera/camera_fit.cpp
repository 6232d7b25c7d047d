#include "camera/camera_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace camerafit {

namespace {

using engine::Vector3;

// One screen axis: points at (across, depth) in camera terms must keep
// lo <= (across - shift) / (depth - c) <= hi. Gives the largest c the points
// allow, with the shift it needs, and the room left at a smaller c.
struct Axis {
    float lo, hi;
    float boundHi = std::numeric_limits<float>::infinity();  // min of depth - across / hi
    float boundLo = std::numeric_limits<float>::infinity();  // min of depth - across / lo

    void Add(float across, float depth) {
        boundHi = std::min(boundHi, depth - across / hi);
        boundLo = std::min(boundLo, depth - across / lo);
    }
    // c - shift / hi <= boundHi and c - shift / lo <= boundLo, both tight.
    float Deepest() const {
        const float shift = (boundHi - boundLo) / (1 / lo - 1 / hi);
        return boundHi + shift / hi;
    }
    // The middle of the shifts that keep every point inside at depth c.
    float CentredShift(float c) const {
        const float from = hi * (c - boundHi);
        const float to = -lo * (boundLo - c);
        return (from + to) * 0.5f;
    }
};

}  // namespace

bool FitCamera(const View& view, std::span<const Vector3> points, const Vector3& nearest,
               Vector3& out) {
    const float tv = view.tanHalfVertical;
    const float th = tv * view.aspect;
    if (points.empty() || !(tv > 0) || !(th > 0)) return false;
    if (!(view.left < 0 && view.right > 0 && view.bottom < 0 && view.top > 0)) return false;
    const Vector3 right = view.rotation * Vector3(1, 0, 0);
    const Vector3 up = view.rotation * Vector3(0, 1, 0);
    const Vector3 forward = view.rotation * Vector3(0, 0, 1);
    Axis across{view.left * th, view.right * th};
    Axis upward{view.bottom * tv, view.top * tv};
    for (const Vector3& p : points) {
        const float depth = glm::dot(p, forward);
        across.Add(glm::dot(p, right), depth);
        upward.Add(glm::dot(p, up), depth);
    }
    const float c = std::min({across.Deepest(), upward.Deepest(), glm::dot(nearest, forward)});
    if (!std::isfinite(c)) return false;
    out = right * across.CentredShift(c) + up * upward.CentredShift(c) + forward * c;
    return true;
}

}  // namespace camerafit
