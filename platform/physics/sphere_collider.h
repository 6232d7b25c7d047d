#pragma once
// SphereCollider: a ball of m_Radius around m_Center. A non-uniform scale
// takes its largest axis.

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float m_Radius = 0.5f;

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

    btCollisionShape* CreateShape(const Vector3& scale) const override;
    std::array<float, 4> ShapeKey() const override;
};

}  // namespace engine
