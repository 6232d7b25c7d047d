/*
 * Passes queries and settings on to the current PhysicsWorld, looked up anew at every call.
 * Without one, queries find nothing, getters give a default and setters do nothing, so a setting
 * made before the world exists is not kept.
 */
#include "platform/physics/physics.h"

#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine {

// Null for a hit that has no collider.
Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world `hit` is left as it was, so go by the return value before reading it.
    return w && w->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

size_t Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so results of an earlier cast never remain, even when
    // there is no world.
    hits.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(ray, hits, maxDistance, layerMask, triggers) : 0;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

size_t Physics::OverlapSphere(const Vector3& center, float radius,
                              std::vector<Collider*>& colliders, uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
    // As in RaycastAll, the caller's old contents go even without a world.
    colliders.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, colliders, layerMask, triggers) : 0;
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : kDefaultGravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // False without a world, which reads as no layers being ignored.
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Unlike the other yes-or-no getters this one is true without a world, hence the `!w ||` in
    // place of `w &&`.
    return !w || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetQueriesHitTriggers(hit);
}

}  // namespace engine
