/*
 * Turns a radius, a total height and an axis into a Bullet capsule, scaled by the object's scale.
 * The setters store their value unchecked and call Refresh(); an invalid axis is dealt with when
 * CreateShape runs.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/shape_size.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = radius;
    Refresh();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = height;
    Refresh();
}

void CapsuleCollider::SetDirection(int axis) {
    m_Direction = axis;
    Refresh();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale) const {
    int axis = m_Direction;
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '{}': m_Direction {} is not 0 (X), 1 (Y) or 2 (Z); using Y",
                   Name(), m_Direction);
        axis = 1;
    }
    // Mirroring by a negative scale leaves the size unchanged.
    Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    // A capsule stays round, so the larger crosswise scale wins: scale (2, 3, 1) along Y widens
    // the radius by 2 and the height by 3.
    float across = axis == 0   ? std::max(s.y, s.z)
                   : axis == 1 ? std::max(s.x, s.z)
                               : std::max(s.x, s.y);
    float radius = ShapeLength(m_Radius * across, 0.5f, *this, "m_Radius");
    float height = ShapeLength(m_Height * s[axis], 2.0f, *this, "m_Height");
    // Bullet's height is between the centres of the two end balls.
    float middle = std::max(0.0f, height - 2.0f * radius);
    // A height of at most twice the radius leaves middle at 0, which makes a ball.
    switch (axis) {
        case 0:
            return new btCapsuleShapeX(radius, middle);
        case 2:
            return new btCapsuleShapeZ(radius, middle);
        default:
            return new btCapsuleShape(radius, middle);
    }
}

std::array<float, 4> CapsuleCollider::ShapeKey() const {
    return {m_Radius, m_Height, float(m_Direction), 0.0f};
}

}  // namespace engine
