#pragma once
// Obstacle: a part that travels back and forth forever along a three-point
// path in its parent's space: the start point, the parent's origin, the end
// point, at a steady speed. Every enable restarts it from the start point.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

class Obstacle : public engine::Component {
  public:
    Obstacle() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Obstacle(const Obstacle&) = delete;

    engine::Vector3 m_StartPosition{0, 0, 0};
    engine::Vector3 m_EndPosition{0, 0, 0};
    engine::Ref<engine::Transform> m_ObjectToMove;
    // World units per second along the path.
    float m_Speed = 0;
    engine::Sequence m_Sequence;

    void TweenObstacle();
    void OnEnable() override;
};
