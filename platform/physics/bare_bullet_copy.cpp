/*
 * Rebuilds the collision objects of a PhysicsWorld in a separate Bullet world and steps them
 * there. The constructor sets up gravity and the pair filter, then copies and tags each object
 * before adding it. For each step, FollowKinematics brings over the moved poses and Step then
 * simulates and counts contacts. Shapes and the kinematic source objects are borrowed by pointer,
 * so they must stay alive as long as this copy uses them.
 */
#include "platform/physics/bare_bullet_copy.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/physics/bullet_parts.h"
#include "platform/physics/contact_reporter.h"

namespace engine {
namespace {

// The pair rules of the engine's world over plain numbers kept on each
// Bullet object: its layer, whether it is a trigger, has a body or a
// dynamic one, and which body it belongs to.
enum Flags : int { kTrigger = 1, kHasBody = 2, kDynamic = 4 };

// Reads what Tag stored: user index 1 is the layer, 2 the flags, 3 the body number. The layer
// indexes the masks and sets the shift, so it must be below kLayerCount.
struct BareFilter : btOverlapFilterCallback {
    std::array<uint32_t, PhysicsWorld::kLayerCount> masks{};
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        const int bodyA = a->getUserIndex3(), bodyB = b->getUserIndex3();
        // Parts of one body never collide with each other. Number 0 means no body, so two objects
        // without one are not taken for the same body.
        if (bodyA && bodyA == bodyB) return false;
        // Only the first object's row is read, so the answer is independent of the pair's order
        // only while the masks are symmetric.
        if ((masks[size_t(a->getUserIndex())] & (1u << b->getUserIndex())) == 0) return false;
        const int fa = a->getUserIndex2(), fb = b->getUserIndex2();
        // A trigger needs a body on at least one side, of whatever kind; a solid pair needs a
        // dynamic one. A trigger (1) meeting a kinematic body (2) passes, while a kinematic body
        // meeting a bodiless wall (0) does not.
        if ((fa | fb) & kTrigger) return ((fa | fb) & kHasBody) != 0;
        return ((fa | fb) & kDynamic) != 0;
    }
};

// Tagged before joining the world: the broadphase pairs an object as it joins.
void Tag(btCollisionObject& o, int layer, int flags, int body) {
    o.setUserIndex(layer);
    o.setUserIndex2(flags);
    o.setUserIndex3(body);
}

}  // namespace

// Each Bullet member takes pointers to the ones declared above it, so the order of declaration
// must stay.
struct BareBulletCopy::Parts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BareFilter filter;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Kinematic bodies: the engine's object and its copy.
    std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> kinematic;

    // The world holds raw pointers and is destroyed after `objects`, so the objects have to leave
    // it first, or its destructor would reach freed memory.
    ~Parts() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

BareBulletCopy::BareBulletCopy(const PhysicsWorld& source) : m(std::make_unique<Parts>()) {
    const btDiscreteDynamicsWorld& from = source.m_Bullet->world;
    m->world.setGravity(from.getGravity());
    // The callback replaces Bullet's own group and mask test. It and its masks must be in place
    // before the first object is added, because pairs are formed on joining.
    m->world.getPairCache()->setOverlapFilterCallback(&m->filter);
    for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
        m->filter.masks[size_t(layer)] = source.m_LayerMasks[size_t(layer)];
    // Which body each object belongs to, numbered from 1 (0: none).
    std::vector<const BodyRecord*> bodies;
    // Numbers follow first appearance, so colliders sharing a BodyRecord get the same number. The
    // search is linear, a cost paid only during construction.
    auto bodyNumber = [&bodies](const BodyRecord* body) {
        if (!body) return 0;
        auto it = std::find(bodies.begin(), bodies.end(), body);
        if (it == bodies.end()) it = bodies.insert(bodies.end(), body);
        return int(it - bodies.begin()) + 1;
    };
    const btCollisionObjectArray& all = from.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* o = all[i];
        const auto* user = static_cast<const PhysicsUser*>(o->getUserPointer());
        // The user data may name the body directly or only through its collider. Without user data
        // the object counts as bodiless, with no flags and layer 0.
        const BodyRecord* body =
            user ? (user->body ? user->body : (user->collider ? user->collider->body : nullptr))
                 : nullptr;
        const ColliderRecord* collider = user ? user->collider : nullptr;
        int flags = 0;
        if (collider && collider->trigger) flags |= kTrigger;
        if (body) flags |= kHasBody;
        if (body && !body->kinematic) flags |= kDynamic;
        const int layer = collider ? collider->layer : (body ? body->layer : 0);

        std::unique_ptr<btCollisionObject> copy;
        if (const btRigidBody* rb = btRigidBody::upcast(o)) {
            // Bullet stores inverses, so 0.5 turns back into a mass of 2. A zero inverse means
            // immovable, which the construction info also expresses as 0; the same holds for each
            // inertia axis below.
            const float mass = rb->getInvMass() > 0 ? 1.0f / rb->getInvMass() : 0.0f;
            btVector3 inertia(0, 0, 0);
            const btVector3 inv = rb->getInvInertiaDiagLocal();
            for (int k = 0; k < 3; ++k)
                inertia[k] = inv[k] > 0 ? 1.0f / inv[k] : 0.0f;
            // Without a motion state, the pose comes from m_startWorldTransform. The shape is
            // shared with the source, not cloned.
            btRigidBody::btRigidBodyConstructionInfo info(
                mass, nullptr, const_cast<btCollisionShape*>(rb->getCollisionShape()), inertia);
            info.m_startWorldTransform = rb->getWorldTransform();
            info.m_friction = rb->getFriction();
            info.m_restitution = rb->getRestitution();
            info.m_rollingFriction = rb->getRollingFriction();
            info.m_linearDamping = rb->getLinearDamping();
            info.m_angularDamping = rb->getAngularDamping();
            auto body2 = std::make_unique<btRigidBody>(info);
            // The constructor marks a body of zero mass as static; copying the flags afterwards
            // restores the kinematic ones. This must precede addRigidBody, which treats static and
            // moving bodies differently.
            body2->setCollisionFlags(rb->getCollisionFlags());
            body2->setLinearFactor(rb->getLinearFactor());
            body2->setAngularFactor(rb->getAngularFactor());
            body2->setLinearVelocity(rb->getLinearVelocity());
            body2->setAngularVelocity(rb->getAngularVelocity());
            body2->setSleepingThresholds(rb->getLinearSleepingThreshold(),
                                         rb->getAngularSleepingThreshold());
            body2->setCcdMotionThreshold(rb->getCcdMotionThreshold());
            body2->setCcdSweptSphereRadius(rb->getCcdSweptSphereRadius());
            Tag(*body2, layer, flags, bodyNumber(body));
            m->world.addRigidBody(body2.get());
            // addRigidBody may overwrite the body's gravity with the world's and put static bodies
            // to sleep, so gravity and activation state are restored after it.
            body2->setGravity(rb->getGravity());
            body2->forceActivationState(rb->getActivationState());
            copy = std::move(body2);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(o->getCollisionFlags());
            copy->setFriction(o->getFriction());
            copy->setRestitution(o->getRestitution());
            Tag(*copy, layer, flags, bodyNumber(body));
            m->world.addCollisionObject(copy.get());
            copy->forceActivationState(o->getActivationState());
        }
        // Must come before the move below, which leaves `copy` empty. The object itself stays at
        // its address, so the pointers in the world and in this list remain valid.
        if (o->isKinematicObject()) m->kinematic.emplace_back(o, copy.get());
        m->objects.push_back(std::move(copy));
    }
}

BareBulletCopy::~BareBulletCopy() = default;

void BareBulletCopy::FollowKinematics() {
    for (auto& [from, to] : m->kinematic) {
        // Bullet derives a kinematic body's velocity from the difference between its interpolation
        // pose and its world pose, so both are copied.
        to->setWorldTransform(from->getWorldTransform());
        to->setInterpolationWorldTransform(from->getInterpolationWorldTransform());
    }
}

int BareBulletCopy::Step(float seconds) {
    // With zero substeps allowed, Bullet takes a single step of exactly `seconds` and carries no
    // remainder over.
    m->world.stepSimulation(seconds, 0, seconds);
    int touching = 0;
    const int manifolds = m->dispatcher.getNumManifolds();
    for (int k = 0; k < manifolds; ++k) {
        const btPersistentManifold* manifold = m->dispatcher.getManifoldByIndexInternal(k);
        // A manifold can outlive the touch and keep points that are still apart, so each distance
        // is tested. Points are counted, not pairs: a box resting on four corners adds 4.
        for (int j = 0; j < manifold->getNumContacts(); ++j)
            if (manifold->getContactPoint(j).getDistance() < ContactReporter::kTouchDistance)
                ++touching;
    }
    return touching;
}

size_t BareBulletCopy::ObjectCount() const {
    return m->objects.size();
}

}  // namespace engine
