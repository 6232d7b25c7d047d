/*
 * Ties the field names used in authored data to members of the rigidbody and the three collider
 * types, one chained registration per type. The strings are what the data must spell, so renaming
 * one cuts existing data off from its member even though the code still builds.
 */
#include "platform/physics/physics_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Values land in the members without passing through setters, so ConfigureBody checks mass and
    // drag later: a mass of 0 becomes 1 and a negative drag becomes 0.
    registry.Add<Rigidbody>()
        .Field("m_Mass", &Rigidbody::m_Mass)
        .Field("m_Drag", &Rigidbody::m_Drag)
        .Field("m_AngularDrag", &Rigidbody::m_AngularDrag)
        .Field("m_UseGravity", &Rigidbody::m_UseGravity)
        .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
        .Field("m_Constraints", &Rigidbody::m_Constraints)
        .Field("m_MaxAngularVelocity", &Rigidbody::m_MaxAngularVelocity);
    registry.Add<BoxCollider>()
        .Field("m_Center", &BoxCollider::m_Center)
        .Field("m_IsTrigger", &BoxCollider::m_IsTrigger)
        .Field("m_Size", &BoxCollider::m_Size);
    registry.Add<SphereCollider>()
        .Field("m_Center", &SphereCollider::m_Center)
        .Field("m_IsTrigger", &SphereCollider::m_IsTrigger)
        .Field("m_Radius", &SphereCollider::m_Radius);
    registry.Add<CapsuleCollider>()
        .Field("m_Center", &CapsuleCollider::m_Center)
        .Field("m_IsTrigger", &CapsuleCollider::m_IsTrigger)
        .Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height)
        .Field("m_Direction", &CapsuleCollider::m_Direction);
}

}  // namespace engine
