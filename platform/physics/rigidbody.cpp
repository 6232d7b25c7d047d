/*
 * Passes a component's settings, velocities and pushes on to its Bullet body. The link is
 * m_Record, set while the body is in the world: with it the methods act on the Bullet body,
 * without it velocities wait in the pending fields, moves go straight to the transform and forces
 * are dropped. Setters that affect the body store their field first and then have the record's
 * world refresh it. Velocity, force and explosion inputs are checked for finite numbers before
 * anything is changed.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/time/time.h"

namespace engine {

namespace {

void NoWorld(const Component& c, const char* what) {
    // One flag serves every caller, so a scene full of bodies logs this once per run, not once per
    // body.
    static bool s_Told = false;
    if (s_Told) return;
    s_Told = true;
    Log::Error(
        "{} on '{}': there is no physics world; make an engine::PhysicsWorld with the Engine", what,
        c.Name());
}

// A non-number would spread through the solver to every body it touches.
bool Usable(const Component& c, const char* what, const Vector3& v) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Error("Rigidbody on '{}': {} ({}, {}, {}) is not a number; ignored", c.Name(), what, v.x,
               v.y, v.z);
    return false;
}

bool Usable(const Component& c, const char* what, float f) {
    if (std::isfinite(f)) return true;
    Log::Error("Rigidbody on '{}': {} {} is not a number; ignored", c.Name(), what, f);
    return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // m_Kept rather than m_Record, since the record outlives leaving the world: a disabled body
    // still has one to give back. A copy that was never prepared has a null handle and skips this.
    if (BodyRecord* r = m_Kept.Get()) r->world->ForgetBody(*r);
}

// The records are made with the component, so that joining the world later
// (a pooled object handed out) allocates nothing.
void Rigidbody::OnCreate() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Prepare(GetGameObject());
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddBody(*this);
    else
        NoWorld(*this, "Rigidbody");
}

void Rigidbody::OnDisable() {
    // The record names its own world, so removal does not depend on what PhysicsWorld::Current()
    // returns by now.
    if (BodyRecord* r = m_Record.Get()) r->world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negatives; isfinite then stops infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on '{}': mass {} must be a positive number; keeping {}", Name(), mass,
                   m_Mass);
        return;
    }
    m_Mass = mass;
    if (BodyRecord* r = m_Record.Get()) r->world->RefreshBody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    m_UseGravity = use;
    if (BodyRecord* r = m_Record.Get()) r->world->RefreshBody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic) return;
    m_IsKinematic = kinematic;
    if (BodyRecord* r = m_Record.Get()) r->world->RefreshBody(*this);
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    m_Constraints = constraints;
    if (BodyRecord* r = m_Record.Get()) r->world->RefreshBody(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Zero is kept as a real limit: SetAngularVelocity then scales any spin down to nothing. A
    // spin the body already has is not touched here.
    m_MaxAngularVelocity = radiansPerSecond >= 0 ? radiansPerSecond : kUnlimited;
}

Vector3 Rigidbody::Velocity() const {
    if (BodyRecord* r = m_Record.Get()) return FromBt(r->body->getLinearVelocity());
    return m_PendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Usable(*this, "velocity", v)) return;
    BodyRecord* r = m_Record.Get();
    if (!r) {
        // Velocity() reads this same field while there is no record, so a get after a set agrees
        // in or out of the world.
        m_PendingVelocity = v;
        return;
    }
    if (r->kinematic) return;  // a kinematic body moves only where it is put
    r->body->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body is not moved by
    // the step.
    r->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (BodyRecord* r = m_Record.Get()) return FromBt(r->body->getAngularVelocity());
    return m_PendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Usable(*this, "angular velocity", w)) return;
    Vector3 clamped = w;
    float len = math::Magnitude(w);
    // Scales the whole vector so that the axis is kept: with a limit of 7, (0, 14, 0) is
    // multiplied by 0.5 and becomes (0, 7, 0). This comes before the record check, so a pending
    // spin is limited too.
    if (m_MaxAngularVelocity >= 0 && std::isfinite(m_MaxAngularVelocity) &&
        len > m_MaxAngularVelocity && len > 0)
        clamped = w * (m_MaxAngularVelocity / len);
    BodyRecord* r = m_Record.Get();
    if (!r) {
        m_PendingAngularVelocity = clamped;
        return;
    }
    if (r->kinematic) return;
    r->body->setAngularVelocity(ToBt(clamped));
    r->body->activate(true);
}

Vector3 Rigidbody::Position() const {
    if (BodyRecord* r = m_Record.Get()) return FromBt(r->body->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (BodyRecord* r = m_Record.Get()) return FromBt(r->body->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Usable(*this, "force", force)) return;
    BodyRecord* r = m_Record.Get();
    if (!r || r->kinematic) return;
    btRigidBody& b = *r->body;
    btVector3 f = ToBt(force);
    // Bullet divides by the mass, so the two modes that ignore mass multiply by it first: at mass
    // 2, a VelocityChange of 3 becomes an impulse of 6 and adds 3 to the velocity. Forces add up
    // until the next step; impulses change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f * m_Mass);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(f * m_Mass);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Usable(*this, "torque", torque)) return;
    BodyRecord* r = m_Record.Get();
    if (!r || r->kinematic) return;
    btRigidBody& b = *r->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Rotation resists by an inertia tensor, not one number, so there is no mass factor to
            // cancel as in AddForce; the spin is changed directly instead. The angular factor
            // keeps locked axes still. An acceleration of 10 with a fixed step of 0.02 adds 0.2
            // radians per second.
            b.setAngularVelocity(b.getAngularVelocity() +
                                 t * b.getAngularFactor() * Time::FixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Usable(*this, "force", force) || !Usable(*this, "force position", position)) return;
    BodyRecord* r = m_Record.Get();
    if (!r || r->kinematic) return;
    btRigidBody& b = *r->body;
    btVector3 f = ToBt(force);
    // The lever arm from the body's origin, in world axes. Bullet adds the torque rel x f: a force
    // (0, 0, 10) at rel (1, 0, 0) also turns the body with (0, -10, 0).
    btVector3 rel = ToBt(position) - b.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * m_Mass, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(f * m_Mass, rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!Usable(*this, "explosion centre", position) || !Usable(*this, "explosion force", force) ||
        !Usable(*this, "explosion radius", radius) ||
        !Usable(*this, "explosion upwards modifier", upwardsModifier))
        return;
    Vector3 centre = Position();
    float distance = math::Distance(centre, position);
    float strength = force;
    // With force 100 and radius 10, a body 4 away gets 100 * (1 - 0.4) = 60. A negative radius,
    // like 0, skips the falloff.
    if (radius > 0) {
        if (distance >= radius) return;
        strength = force * (1.0f - distance / radius);
    }
    // Only the direction uses the lowered point; the falloff above used the real one. A body 3 to
    // the side at equal height, with a modifier of 3, is pushed along (3, 3, 0) normalized, so up
    // as much as sideways.
    Vector3 from = position - Vector3(0, upwardsModifier, 0);
    Vector3 direction = math::Normalized(centre - from);
    AddForce(direction * strength, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Usable(*this, "move position", position)) return;
    if (BodyRecord* r = m_Record.Get()) {
        // Only noted on the record, so the body's pose does not change within this call; a later
        // call replaces the position noted here.
        r->hasMovePosition = true;
        r->movePosition = position;
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (BodyRecord* r = m_Record.Get()) {
        r->hasMoveRotation = true;
        // Only unit quaternions are pure rotations; glm turns an all-zero one into the identity.
        r->moveRotation = glm::normalize(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

void Rigidbody::Sleep() {
    BodyRecord* r = m_Record.Get();
    if (!r || r->kinematic) return;
    // The velocities are cleared first, or the body would take up its old motion again on waking.
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call sets the state even where Bullet's plain setter would refuse, as on a body
    // with deactivation disabled.
    r->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    BodyRecord* r = m_Record.Get();
    // On a body already awake this still restarts Bullet's countdown to sleep.
    if (r && !r->kinematic) r->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    BodyRecord* r = m_Record.Get();
    return r && r->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
