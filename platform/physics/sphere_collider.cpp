/*
 * Builds a Bullet sphere from m_Radius and a scale; the key holds the radius alone, without the
 * scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_records.h"
#include "platform/physics/shape_size.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    m_Radius = radius;
    Refresh();
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& scale) const {
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; mirrored axes count by size.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return new btSphereShape(ShapeLength(m_Radius * s, 0.5f, *this, "m_Radius"));
}

std::array<float, 4> SphereCollider::ShapeKey() const {
    return {m_Radius, 0.0f, 0.0f, 0.0f};
}

}  // namespace engine
