#include "platform/physics/box_collider.h"

#include "platform/physics/physics_records.h"
#include "platform/physics/shape_size.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    m_Size = size;
    Refresh();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 s = m_Size * scale;
    btVector3 half(ShapeLength(s.x, 1, *this, "m_Size.x") * 0.5f,
                   ShapeLength(s.y, 1, *this, "m_Size.y") * 0.5f,
                   ShapeLength(s.z, 1, *this, "m_Size.z") * 0.5f);
    auto* box = new btBoxShape(half);
    // Bullet keeps its margin inside a box; a small box needs a smaller one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
    return box;
}

std::array<float, 4> BoxCollider::ShapeKey() const {
    return {m_Size.x, m_Size.y, m_Size.z, 0.0f};
}

}  // namespace engine
