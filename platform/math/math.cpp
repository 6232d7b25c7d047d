/*
 * Implements the scalar, vector, colour and rotation helpers and the plane raycast as functions
 * without shared state. Clamped interpolations limit t with Clamp01 and then use the same formula
 * as their unclamped forms. Angle interpolation rests on Repeat and DeltaAngle, while the rotation
 * builders rely on Normalized returning an exact zero vector to detect a missing direction.
 * Zero-length vectors and empty ranges get a fixed answer before a division could produce NaN.
 */
#include "platform/math/math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {
namespace math {

// Works for descending ranges too, as both differences change sign: InverseLerp(10, 0, 2.5) is
// -7.5 / -10 = 0.75. Equal ends give 0 instead of dividing by zero.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers compare with == on arrival.
    // A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Round(float v) {
    return std::nearbyint(v);
}  // default rounding mode: halves to even
int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}

bool Approximately(float a, float b) {
    // The tolerance is relative only once the larger magnitude exceeds 8; below that it stays at
    // 8e-6, so values around zero can still match. Around 1000 it is 0.001.
    float scale = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
    return std::fabs(b - a) < scale;
}

float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor rounds down for negative t as well, so Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding errors at either end, so the result may equal length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test matters for a negative maxDistance, where the first test fails and the
    // division below would be by zero.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

Vector2 Normalized(const Vector2& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = glm::dot(n, n);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length of n means n need not be a unit vector.
    return v - n * (glm::dot(v, n) / sq);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The cross product shows the turning side: from +Z to +X it is +Y, so around kUp the angle is
    // +90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Vector3(0)) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}
Quaternion Euler(const Vector3& d) {
    return Euler(d.x, d.y, d.z);
}

namespace {
// fmod keeps the sign, so -90 becomes 270. Values within 1e-4 of a full turn snap to 0, so
// rounding noise just below zero does not show up as nearly 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    // With R = Ry * Rx * Rz: forward = (sin y cos x, -sin x, cos y cos x),
    // right.y = sin z cos x and up.y = cos z cos x.
    Quaternion q = glm::normalize(qIn);
    Vector3 f = q * kForward, r = q * kRight, u = q * kUp;
    float sx = Clamp(-f.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Past this limit, about a quarter degree from vertical, cos x is so small that both atan2
    // calls would work on rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: yaw and roll share one axis; put it all in y.
        z = 0.0f;
        // With z = 0 the right axis is (cos y, 0, -sin y), whatever x is.
        y = std::atan2(-r.z, r.x);
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return kIdentity;
    // The operand order matters: up cross forward gives +X here, and swapping them would flip the
    // axis. A zero `up` also ends in the fallback below.
    Vector3 x = glm::cross(up, z);
    if (SqrMagnitude(x) < 1e-10f) {
        // Up parallel to forward: any perpendicular will do; keep it stable.
        x = glm::cross(std::fabs(z.y) < 0.999f ? kUp : kForward, z);
    }
    x = Normalized(x);
    Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vector3(0) || b == Vector3(0)) return kIdentity;
    return glm::rotation(a, b);
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; a negative dot product means b lies on the far side, so it
    // is negated to take the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                 a.z + (bb.z - a.z) * t);
    // Blending components shortens the quaternion, so it must be brought back to unit length.
    return glm::normalize(r);
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // A quaternion stores half the angle, hence the doubling. Near 1 acos magnifies rounding
    // errors, so angles below roughly 0.16 degrees are reported as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The zero case has returned already, so the division is defined. For rotations 90 degrees
    // apart and maxDegrees 30, t is 1/3; the cap at 1 stops at `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

bool Approximately(const Vector3& a, const Vector3& b, float tolerance) {
    return glm::length(a - b) <= tolerance;
}

bool Approximately(const Quaternion& a, const Quaternion& b, float toleranceDegrees) {
    return Angle(a, b) <= toleranceDegrees;
}

}  // namespace math

// `normal` is declared before `distance`, so it is already normalised when the distance is
// computed. Normal (0, 2, 0) through (0, 3, 0) gives distance -3.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(math::Normalized(inNormal)), distance(-glm::dot(normal, inPoint)) {}

// d is measured along the unit normal and is not rescaled when inNormal has another length.
Plane::Plane(const Vector3& inNormal, float d) : normal(math::Normalized(inNormal)), distance(d) {}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    float vdot = glm::dot(ray.direction, normal);
    // From (0, 5, 0) straight down onto the plane y = 0, ndot is -5 and vdot is -1, so enter is 5.
    // Hits count from both sides of the plane.
    float ndot = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-7f) return std::nullopt;
    float enter = ndot / vdot;
    if (enter < 0.0f) return std::nullopt;
    return enter;
}

}  // namespace engine
