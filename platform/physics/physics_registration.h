#pragma once
// What the physics library offers authored data: Rigidbody and the box,
// sphere and capsule colliders with their fields. The app calls it before
// loading data.
//
// Rigidbody: m_Mass, m_Drag, m_AngularDrag, m_UseGravity, m_IsKinematic,
// m_Constraints (the RigidbodyConstraints bits), m_MaxAngularVelocity (a
// negative value means unlimited). Colliders: m_Center, m_IsTrigger and
// m_Size / m_Radius / m_Height / m_Direction.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
