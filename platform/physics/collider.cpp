#include "platform/physics/collider.h"

#include "platform/log/log.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (ColliderRecord* r = m_Kept.Get()) r->world->ForgetCollider(*r);
}

// The records are made with the component, so that joining the world later
// (a pooled object handed out) allocates nothing.
void Collider::OnCreate() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Prepare(GetGameObject());
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->AddCollider(*this);
    } else {
        static bool s_Told = false;
        if (!s_Told)
            Log::Error(
                "Collider on '{}': there is no physics world; make an engine::PhysicsWorld with "
                "the Engine",
                Name());
        s_Told = true;
    }
}

void Collider::OnDisable() {
    if (ColliderRecord* r = m_Record.Get()) r->world->RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    // Nothing to rebuild: the next step sees the new centre and places the shape anew.
    m_Center = center;
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    Refresh();
}

Rigidbody* Collider::AttachedRigidbody() const {
    ColliderRecord* r = m_Record.Get();
    return r && r->body ? r->body->component : nullptr;
}

void Collider::Refresh() {
    if (ColliderRecord* r = m_Record.Get()) r->world->RefreshCollider(*this);
}

}  // namespace engine
