// The typed shortcuts of TweenManager: transforms.

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"

namespace engine {
namespace {
// Writes three floats and leaves a fourth untouched, so a slot's end[3] keeps the zero that
// recycling gave it.
void StoreVec3(const Vector3& p, float* v) {
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}
}  // namespace

Tween TweenManager::Move(Transform& t, const Vector3& end, float duration, bool snapping) {
    uint32_t index = NewTransformSlot(TweenKind::Value, TweenProperty::Position, t, duration);
    // World-space goal, matching the Position property; MoveLocal differs only in storing a goal
    // in the parent's space.
    StoreVec3(end, SlotAt(index).end);
    SlotAt(index).snapping = snapping;
    return Handle(index);
}

Tween TweenManager::MoveLocal(Transform& t, const Vector3& end, float duration, bool snapping) {
    uint32_t index = NewTransformSlot(TweenKind::Value, TweenProperty::LocalPosition, t, duration);
    StoreVec3(end, SlotAt(index).end);
    SlotAt(index).snapping = snapping;
    return Handle(index);
}

Tween TweenManager::Rotate(Transform& t, const Vector3& euler, float duration) {
    uint32_t index = NewTransformSlot(TweenKind::Rotation, TweenProperty::Rotation, t, duration);
    // Stored as x, y, z, w, the layout rotation tweens use. A quaternion holds an orientation and
    // no turn count: 370 degrees about one axis ends at 10, and 360 ends where 0 does. Use
    // RotateBy for full turns.
    tween_detail::Value<Quaternion>::Store(math::Euler(euler), SlotAt(index).end);
    return Handle(index);
}

Tween TweenManager::RotateLocal(Transform& t, const Vector3& euler, float duration) {
    uint32_t index =
        NewTransformSlot(TweenKind::Rotation, TweenProperty::LocalRotation, t, duration);
    tween_detail::Value<Quaternion>::Store(math::Euler(euler), SlotAt(index).end);
    return Handle(index);
}

Tween TweenManager::RotateBy(Transform& t, const Vector3& euler, float duration) {
    uint32_t index = NewTransformSlot(TweenKind::RotateBy, TweenProperty::Rotation, t, duration);
    // Kept as raw degrees, not as a quaternion, so that turns past 360 survive: 720 stays 720
    // here.
    StoreVec3(euler, SlotAt(index).end);
    return Handle(index);
}

Tween TweenManager::RotateByLocal(Transform& t, const Vector3& euler, float duration) {
    uint32_t index =
        NewTransformSlot(TweenKind::RotateBy, TweenProperty::LocalRotation, t, duration);
    StoreVec3(euler, SlotAt(index).end);
    return Handle(index);
}

Tween TweenManager::Scale(Transform& t, const Vector3& end, float duration) {
    uint32_t index = NewTransformSlot(TweenKind::Value, TweenProperty::LocalScale, t, duration);
    StoreVec3(end, SlotAt(index).end);
    return Handle(index);
}

Tween TweenManager::PunchScale(Transform& t, const Vector3& strength, float duration,
                               int vibrations, float elasticity) {
    uint32_t index = NewTransformSlot(TweenKind::Punch, TweenProperty::LocalScale, t, duration);
    TweenSlot& s = SlotAt(index);
    // For a punch, end holds the swing's strength on each axis, not a final scale.
    StoreVec3(strength, s.end);
    // Zero or negative counts become one swing.
    s.vibrations = std::max(1, vibrations);
    s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Handle(index);
}

Tween TweenManager::PathLocal(Transform& t, std::span<const Vector3> waypoints, float duration) {
    uint32_t index = NewTransformSlot(TweenKind::Path, TweenProperty::LocalPosition, t, duration);
    TweenSlot& s = SlotAt(index);
    // Room for the start point too, so starting the tween does not allocate.
    s.path.reserve(waypoints.size() + 1);
    // One distance per point, start included: three waypoints need four entries.
    s.pathDistance.reserve(waypoints.size() + 1);
    // The points are copied, so the caller's span need only last for this call. Assigning fewer
    // points than were reserved keeps the spare place for the start.
    s.path.assign(waypoints.begin(), waypoints.end());
    return Handle(index);
}

}  // namespace engine
