#pragma once
// Rigidbody: puts its object under the physics simulation. Colliders on its
// object and below it (down to the next Rigidbody) are its shape. A dynamic
// body writes its pose to the transform after each step; a kinematic one
// follows its transform (or MovePosition / MoveRotation) and pushes dynamic
// bodies out of its way.
//
// Settings can be changed at any time through the setters (the fields are
// read as they are when the body joins the world, so authored data sets them
// directly). Velocities given while the body is not in the world are kept
// until it joins; forces then have nothing to push.

#include <limits>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/world_handle.h"

namespace engine {

struct BodyRecord;

class Rigidbody : public Component {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // Designer-set fields.
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;          // per second, linear velocity
    float m_AngularDrag = 0.05f;  // per second, angular velocity
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    uint32_t m_Constraints = kConstraintsNone;
    float m_MaxAngularVelocity = 7.0f;  // radians per second; negative or kUnlimited: none

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    float Drag() const { return m_Drag; }
    void SetDrag(float drag) { m_Drag = drag >= 0 ? drag : 0; }
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag) { m_AngularDrag = drag >= 0 ? drag : 0; }
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    uint32_t Constraints() const { return m_Constraints; }
    void SetConstraints(uint32_t constraints);
    float MaxAngularVelocity() const { return m_MaxAngularVelocity; }
    // Negative and NaN values mean unlimited.
    void SetMaxAngularVelocity(float radiansPerSecond);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second around each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly from full strength at
    // the centre to zero at `radius` (radius 0: full strength everywhere).
    // The direction is taken from `upwardsModifier` below the centre, which
    // lifts bodies. Nothing happens beyond the radius.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Where the body should be after the next step: a kinematic body moves
    // there through space (pushing what is in the way), a dynamic one is
    // placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool InWorld() const { return bool(m_Record); }

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class ContactReporter;

    // What was asked for before the body joined the world.
    Vector3 m_PendingVelocity{0, 0, 0};
    Vector3 m_PendingAngularVelocity{0, 0, 0};
    WorldHandle<BodyRecord> m_Record;  // while in the world
    WorldHandle<BodyRecord> m_Kept;    // from creation on, in the world or not
};

}  // namespace engine
