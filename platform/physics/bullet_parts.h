#pragma once
// The Bullet objects of one PhysicsWorld (private to platform/physics).

#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"

namespace engine {

// Decides which Bullet objects may touch at all: the layer matrix and the
// report rules of contact_listener.h, so pairs that could never push or report
// cost nothing after the broadphase.
struct BroadphaseFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* u0 = static_cast<PhysicsUser*>(o0->getUserPointer());
        auto* u1 = static_cast<PhysicsUser*>(o1->getUserPointer());
        if (!u0 || !u1) return false;
        return world->ShouldPair(u0->collider, u0->body, u1->collider, u1->body);
    }
};

struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BroadphaseFilter filter;
};

}  // namespace engine
