#pragma once
// CapsuleCollider: a capsule of m_Radius and total m_Height (ends included)
// along m_Direction (0: X, 1: Y, 2: Z) around m_Center. A height below twice
// the radius makes a ball.

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    int Direction() const { return m_Direction; }
    void SetDirection(int axis);

    btCollisionShape* CreateShape(const Vector3& scale) const override;
    std::array<float, 4> ShapeKey() const override;
};

}  // namespace engine
