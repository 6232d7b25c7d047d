#pragma once
// BoxCollider: a box of m_Size around m_Center.

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vector3 m_Size{1, 1, 1};

    const Vector3& Size() const { return m_Size; }
    void SetSize(const Vector3& size);

    btCollisionShape* CreateShape(const Vector3& scale) const override;
    std::array<float, 4> ShapeKey() const override;
};

}  // namespace engine
