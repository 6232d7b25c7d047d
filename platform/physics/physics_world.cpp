#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_reporter.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-7f;

bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return p == p2 && q == q2;
}

bool FinitePose(const Vector3& p, const Quaternion& q) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.w) &&
           std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// A part's pose relative to its body is recomputed from two world poses each
// step and wobbles in the last bits as the body turns; only a real move counts.
bool NearPose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return math::SqrMagnitude(p - p2) < 1e-10f && std::fabs(glm::dot(q, q2)) > 1.0f - 1e-7f;
}

// How far beyond an object's bounds sleeping bodies are woken when it comes,
// goes or moves: more than the touch distance of a resting contact.
constexpr float kWakeMargin = 0.05f;

void Bounds(const btCollisionObject& o, Vector3& min, Vector3& max) {
    btVector3 a, b;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), a, b);
    min = FromBt(a);
    max = FromBt(b);
}

// The world pose of a collider's shape: its transform moved by its centre.
void ShapePose(const Collider& c, const Vector3& scale, Vector3& position, Quaternion& rotation) {
    const Transform& t = c.GetTransform();
    rotation = t.Rotation();
    position = t.Position() + rotation * (c.m_Center * scale);
}

// Reads a collider's world pose when its transform or its centre changed
// since the last read; false when nothing changed. A new size makes a
// new shape, which `install` puts where Bullet looks for it.
template <typename Install>
bool ReadChangedPose(ColliderRecord& c, Vector3& position, Quaternion& rotation, bool& resized,
                     Install install) {
    const Transform& t = c.component->GetTransform();
    if (t.ChangeCount() == c.seenChange && c.component->m_Center == c.center) return false;
    Vector3 scale = t.LossyScale();
    resized = scale != c.scale;
    if (resized) {
        c.scale = scale;
        c.shapeKey = c.component->ShapeKey();
        btCollisionShape* fresh = c.component->CreateShape(scale);
        install(fresh);
        c.shape.reset(fresh);
    }
    ShapePose(*c.component, scale, position, rotation);
    c.seenChange = t.ChangeCount();
    c.center = c.component->m_Center;
    return true;
}

// The lists of records in the world: each record knows its place, so taking
// one out is a swap with the last.
template <typename Record>
void Enlist(std::vector<Record*>& list, Record& r) {
    r.live = list.size();
    list.push_back(&r);
}

template <typename Record>
void Delist(std::vector<Record*>& list, Record& r) {
    if (r.live == kNotListed) return;
    Record* last = list.back();
    list[r.live] = last;
    last->live = r.live;
    list.pop_back();
    r.live = kNotListed;
}

template <typename Record>
void KeepRoom(std::vector<Record*>& list, size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

template <typename Record>
void Unkeep(std::vector<std::unique_ptr<Record>>& kept, Record& r) {
    const size_t slot = r.slot;
    if (slot != kept.size() - 1) {
        std::swap(kept[slot], kept.back());
        kept[slot]->slot = slot;
    }
    kept.pop_back();  // frees the record
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_Engine(&engine), m_Bullet(std::make_unique<BulletParts>()) {
    m_LayerMasks.fill(~0u);
    m_Reporter = std::make_unique<ContactReporter>(*this);
    m_Bullet->filter.world = this;
    m_Bullet->world.getPairCache()->setOverlapFilterCallback(&m_Bullet->filter);
    // Static colliders are placed anew only when their transform moves.
    m_Bullet->world.setForceUpdateAllAabbs(false);
    m_Bullet->world.setGravity(ToBt(m_Gravity));
    // Inside the step DeltaTime() is the step's own length: the game time the
    // clock advanced by, even when the hero re-sets the step during it.
    m_Hook = engine.AddHook(FramePhase::Physics, [this] { Step(Time::DeltaTime()); });

    // Components enabled before the world existed join now: bodies first, so
    // that colliders find them.
    Scene& scene = engine.GetScene();
    for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>())
        if (rb->IsActiveAndEnabled() && !rb->InWorld()) AddBody(*rb);
    for (Collider* c : scene.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled() && !c->InWorld()) AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine may already be gone when the world outlives it.
    if (m_Context.Context().engine == m_Engine) m_Engine->RemoveHook(m_Hook);
    // Out of Bullet first, while every shape is still there; then freed.
    btDiscreteDynamicsWorld& w = m_Bullet->world;
    for (auto& b : m_KeptBodies) {
        if (b->live != kNotListed) w.removeRigidBody(b->body.get());
        b->component->m_Record.Set(nullptr);
        b->component->m_Kept.Set(nullptr);
    }
    for (auto& c : m_KeptColliders) {
        if (c->object) w.removeCollisionObject(c->object.get());
        c->component->m_Record.Set(nullptr);
        c->component->m_Kept.Set(nullptr);
    }
    m_Bodies.clear();
    m_Colliders.clear();
    m_KeptBodies.clear();
    m_KeptColliders.clear();
}

// --- settings ---------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Physics: gravity ({}, {}, {}) is not a number; keeping ({}, {}, {})", gravity.x,
                   gravity.y, gravity.z, m_Gravity.x, m_Gravity.y, m_Gravity.z);
        return;
    }
    m_Gravity = gravity;
    m_Bullet->world.setGravity(ToBt(gravity));
    for (auto& b : m_Bodies)
        if (b->component->m_UseGravity) b->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::Error("Physics: layers {} and {} are not both in 0..31", layerA, layerB);
        return;
    }
    uint32_t a = 1u << layerA, b = 1u << layerB;
    if (ignore) {
        m_LayerMasks[layerA] &= ~b;
        m_LayerMasks[layerB] &= ~a;
    } else {
        m_LayerMasks[layerA] |= b;
        m_LayerMasks[layerB] |= a;
    }
    RefreshAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (m_LayerMasks[layerA] & (1u << layerB)) == 0;
}

void PhysicsWorld::Apply(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    m_LayerMasks = settings.layerMasks;
    m_QueriesHitTriggers = settings.queriesHitTriggers;
    RefreshAllPairs();
}

// Pairs the broadphase already holds are not filtered again, so after a change
// of the matrix every object is put in anew. A rare call (start-up, tools).
void PhysicsWorld::RefreshAllPairs() {
    btDiscreteDynamicsWorld& w = m_Bullet->world;
    for (auto& b : m_Bodies)
        ReAddToBullet(*b);
    for (auto& c : m_Colliders) {
        if (!c->object) continue;
        w.removeCollisionObject(c->object.get());
        w.addCollisionObject(c->object.get());
    }
}

bool PhysicsWorld::ShouldPair(const ColliderRecord* a, const BodyRecord* bodyA,
                              const ColliderRecord* b, const BodyRecord* bodyB) const {
    if (bodyA && bodyA == bodyB) return false;
    int layerA = a ? a->layer : bodyA->layer;
    int layerB = b ? b->layer : bodyB->layer;
    if ((m_LayerMasks[layerA] & (1u << layerB)) == 0) return false;
    bool triggerA = a && a->trigger, triggerB = b && b->trigger;
    if (triggerA || triggerB) return bodyA || bodyB;
    bool dynamicA = bodyA && !bodyA->kinematic, dynamicB = bodyB && !bodyB->kinematic;
    return dynamicA || dynamicB;
}

// --- bodies -----------------------------------------------------------------

BodyRecord& PhysicsWorld::KeptBody(Rigidbody& rb) {
    if (BodyRecord* kept = rb.m_Kept.Get()) {
        if (kept->world == this) return *kept;
        kept->world->ForgetBody(*kept);  // made by another world, still alive
    }
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& r = *rec;
    r.world = this;
    r.component = &rb;
    // No tree of the parts: a body has one or a few, and Bullet's tree
    // allocates a stack on every ray and pair that reaches one.
    r.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, r.compound.get());
    r.body = std::make_unique<btRigidBody>(info);
    r.user.body = &r;
    r.solids.reserve(2);
    r.triggers.reserve(1);
    r.slot = m_KeptBodies.size();
    m_KeptBodies.push_back(std::move(rec));
    KeepRoom(m_Bodies, m_KeptBodies.size());
    rb.m_Kept.Set(&r);
    return r;
}

void PhysicsWorld::Prepare(GameObject& root) {
    // Only bodies and colliders of a live scene are ever created, so a
    // template's own components get nothing. The walk runs at creation, not
    // in play; its lists are kept anyway.
    m_BodiesScratch.clear();
    root.GetComponentsInChildren(m_BodiesScratch, true);
    for (Rigidbody* rb : m_BodiesScratch)
        if (!rb->m_Record && !(rb->m_Kept && rb->m_Kept->world == this)) KeptBody(*rb);
    m_CollidersScratch.clear();
    root.GetComponentsInChildren(m_CollidersScratch, true);
    for (Collider* c : m_CollidersScratch)
        if (!c->m_Record && !(c->m_Kept && c->m_Kept->world == this)) KeptCollider(*c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.m_Record) return;
    BodyRecord& r = KeptBody(rb);
    Transform& t = rb.GetTransform();
    r.position = t.Position();
    r.rotation = t.Rotation();
    r.seenChange = t.ChangeCount();
    r.hasMovePosition = r.hasMoveRotation = false;
    r.kinematic = false;
    // Made anew in the memory it had: nothing of a last life (velocities,
    // forces, sleep, kinematic flags) carries over, and nothing is allocated.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, r.compound.get());
    r.body->~btRigidBody();
    ::new (r.body.get()) btRigidBody(info);
    r.body->setWorldTransform(ToBt(r.position, r.rotation));
    r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
    r.body->setUserPointer(&r.user);
    r.layer = rb.GetGameObject().Layer();
    rb.m_Record.Set(&r);
    ConfigureBody(r);
    m_Bullet->world.addRigidBody(r.body.get());
    if (r.kinematic) {
        r.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        r.body->setLinearVelocity(ToBt(rb.m_PendingVelocity));
        r.body->setAngularVelocity(ToBt(rb.m_PendingAngularVelocity));
        r.body->activate(true);
    }
    rb.m_PendingVelocity = rb.m_PendingAngularVelocity = Vector3(0);
    Enlist(m_Bodies, r);
    ReattachCollidersUnder(rb);
}

// Out of Bullet with its parts, which are left belonging to no body; the
// record keeps its objects for the next time.
void PhysicsWorld::TakeOutOfBullet(BodyRecord& r, std::vector<ColliderRecord*>& parts) {
    parts.clear();
    parts.insert(parts.end(), r.solids.begin(), r.solids.end());
    parts.insert(parts.end(), r.triggers.begin(), r.triggers.end());
    m_Bullet->world.removeRigidBody(r.body.get());
    for (ColliderRecord* c : parts) {
        if (c->object) {
            m_Bullet->world.removeCollisionObject(c->object.get());
            c->spareObject = std::move(c->object);
        }
        c->body = nullptr;
    }
    for (int i = r.compound->getNumChildShapes(); i-- > 0;)
        r.compound->removeChildShapeByIndex(i);
    r.compound->recalculateLocalAabb();
    r.solids.clear();
    r.triggers.clear();
    Delist(m_Bodies, r);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyRecord* r = rb.m_Record.Get();
    if (!r || r->world != this) return;
    if (!r->solids.empty()) {
        Vector3 min, max;
        Bounds(*r->body, min, max);
        WakeBodiesNear(min, max);  // what rests on it falls
    }
    std::vector<ColliderRecord*>& parts = m_PartsScratch;
    TakeOutOfBullet(*r, parts);
    rb.m_Record.Set(nullptr);
    // Its colliders go to the next body up, or become static. Those whose
    // own disable is still to come in this deactivation (the usual case: the
    // object goes inactive, a pooled one goes back) are not placed just to
    // be taken out again.
    for (ColliderRecord* c : parts) {
        const Collider& collider = *c->component;
        if (collider.IsActiveAndEnabled() && !collider.GetGameObject().ActiveInHierarchy())
            Unplace(*c);
        else
            AttachCollider(*c);
    }
}

void PhysicsWorld::ForgetBody(BodyRecord& r) {
    // Normally long out of the world (disabled before it is destroyed). If
    // not, its parts wait for the next step to find where they belong.
    if (r.live != kNotListed) {
        TakeOutOfBullet(r, m_PartsScratch);
        for (ColliderRecord* c : m_PartsScratch)
            Unplace(*c);
    }
    r.component->m_Record.Set(nullptr);
    r.component->m_Kept.Set(nullptr);
    Unkeep(m_KeptBodies, r);
}

void PhysicsWorld::Unplace(ColliderRecord& c) {
    if (c.unplaced) return;
    c.unplaced = true;
    m_Unplaced.push_back(&c);
}

void PhysicsWorld::PlaceUnplaced() {
    while (!m_Unplaced.empty()) {
        ColliderRecord* c = m_Unplaced.back();
        m_Unplaced.pop_back();
        c->unplaced = false;
        AttachCollider(*c);
    }
}

void PhysicsWorld::RefreshBody(Rigidbody& rb) {
    if (BodyRecord* r = rb.m_Record.Get()) ReAddToBullet(*r);
}

// Mass, kinematic switch, gravity and constraints, from the component's
// fields. The body must be out of the Bullet world.
void PhysicsWorld::ConfigureBody(BodyRecord& r) {
    Rigidbody& rb = *r.component;
    btRigidBody& body = *r.body;
    bool kinematic = rb.m_IsKinematic;
    // Authored numbers reach the fields without the setters' checks.
    if (!(rb.m_Mass > 0) || !std::isfinite(rb.m_Mass)) {
        Log::Error("Rigidbody on '{}': m_Mass {} must be a positive number; using 1", rb.Name(),
                   rb.m_Mass);
        rb.m_Mass = 1;
    }
    for (float* drag : {&rb.m_Drag, &rb.m_AngularDrag}) {
        if (*drag >= 0 && std::isfinite(*drag)) continue;
        Log::Error("Rigidbody on '{}': drag {} must be a number of at least 0; using 0", rb.Name(),
                   *drag);
        *drag = 0;
    }
    float mass = kinematic ? 0.0f : std::max(rb.m_Mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (!kinematic && r.compound->getNumChildShapes() > 0)
        r.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    int flags = body.getCollisionFlags();
    flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                      : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setCollisionFlags(flags);
    if (kinematic && !r.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    r.kinematic = kinematic;
    body.setFlags(rb.m_UseGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.m_UseGravity ? ToBt(m_Gravity) : btVector3(0, 0, 0));
    uint32_t k = rb.m_Constraints;
    body.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1,
                                   k & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1,
                                    k & kFreezeRotationZ ? 0 : 1));
    // Drag is ours (see SyncBeforeStep): Bullet's damping has another law.
    body.setDamping(0, 0);
    body.updateInertiaTensor();
}

// Taking a body out and putting it back also drops its broadphase pairs, so
// new filter rules apply; the next step finds its contacts again before they
// are reported, so resting contacts carry on without an exit.
void PhysicsWorld::ReAddToBullet(BodyRecord& r) {
    btDiscreteDynamicsWorld& w = m_Bullet->world;
    w.removeRigidBody(r.body.get());
    ConfigureBody(r);
    w.addRigidBody(r.body.get());
    if (r.kinematic)
        r.body->forceActivationState(DISABLE_DEACTIVATION);
    else
        r.body->forceActivationState(ACTIVE_TAG), r.body->activate(true);
    for (ColliderRecord* c : r.triggers) {
        w.removeCollisionObject(c->object.get());
        w.addCollisionObject(c->object.get());
        c->object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

BodyRecord* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        for (const auto& comp : t->GetGameObject().Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->m_Record && rb->m_Record->world == this) return rb->m_Record.Get();
        }
    }
    return nullptr;
}

void PhysicsWorld::ReattachCollidersUnder(Rigidbody& rb) {
    std::vector<Collider*>& colliders = m_CollidersScratch;
    colliders.clear();
    rb.GetGameObject().GetComponentsInChildren(colliders);
    BodyRecord* body = rb.m_Record.Get();
    for (Collider* c : colliders) {
        ColliderRecord* r = c->m_Record.Get();
        if (!r || r->world != this || r->body == body) continue;
        if (FindBodyFor(*c) != body) continue;
        DetachCollider(*r);
        AttachCollider(*r);
    }
}

// --- colliders --------------------------------------------------------------

ColliderRecord& PhysicsWorld::KeptCollider(Collider& c) {
    if (ColliderRecord* kept = c.m_Kept.Get()) {
        if (kept->world == this) return *kept;
        kept->world->ForgetCollider(*kept);  // made by another world, still alive
    }
    auto rec = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *rec;
    r.world = this;
    r.component = &c;
    r.id = c.Id();
    r.user.collider = &r;
    // Room for the listeners of the usual object now, so that its first
    // contact, whenever it comes, allocates nothing.
    for (ListenerCache& cache : r.listeners)
        cache.Reserve(ListenerCache::kUsualComponents);
    MakeShape(r, c.GetTransform().LossyScale());
    r.slot = m_KeptColliders.size();
    m_KeptColliders.push_back(std::move(rec));
    KeepRoom(m_Colliders, m_KeptColliders.size());
    KeepRoom(m_Unplaced, m_KeptColliders.size());
    c.m_Kept.Set(&r);
    return r;
}

void PhysicsWorld::MakeShape(ColliderRecord& r, const Vector3& scale) {
    r.scale = scale;
    r.shapeKey = r.component->ShapeKey();
    r.shape.reset(r.component->CreateShape(scale));
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.m_Record) return;
    ColliderRecord& r = KeptCollider(c);
    // Pairs of an earlier life carry the old serial and end without a word.
    r.serial = m_NextSerial++;
    r.toldBadPose = false;
    c.m_Record.Set(&r);
    Enlist(m_Colliders, r);
    AttachCollider(r);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderRecord* r = c.m_Record.Get();
    if (!r || r->world != this) return;
    DetachCollider(*r);
    c.m_Record.Set(nullptr);
    Delist(m_Colliders, *r);
}

void PhysicsWorld::ForgetCollider(ColliderRecord& r) {
    if (r.live != kNotListed) {
        DetachCollider(r);
        Delist(m_Colliders, r);
    }
    r.component->m_Record.Set(nullptr);
    r.component->m_Kept.Set(nullptr);
    Unkeep(m_KeptColliders, r);
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    ColliderRecord* r = c.m_Record.Get();
    if (!r || r->world != this) return;
    // A collider that turns into a trigger (or back) starts new pairs.
    if (r->trigger != c.m_IsTrigger) r->serial = m_NextSerial++;
    DetachCollider(*r);
    AttachCollider(*r);
}

void PhysicsWorld::AttachCollider(ColliderRecord& r) {
    Collider& c = *r.component;
    BodyRecord* body = FindBodyFor(c);
    r.body = body;
    r.trigger = c.m_IsTrigger;
    r.layer = c.GetGameObject().Layer();
    const Vector3 scale = c.GetTransform().LossyScale();
    if (!r.shape || scale != r.scale || c.ShapeKey() != r.shapeKey) MakeShape(r, scale);
    Vector3 position;
    Quaternion rotation;
    ShapePose(c, r.scale, position, rotation);
    r.seenChange = c.GetTransform().ChangeCount();
    r.center = c.m_Center;
    btDiscreteDynamicsWorld& w = m_Bullet->world;

    if (body && !r.trigger) {
        Quaternion inv = math::Inverse(body->rotation);
        r.position = inv * (position - body->position);
        r.rotation = inv * rotation;
        body->compound->addChildShape(ToBt(r.position, r.rotation), r.shape.get());
        body->solids.push_back(&r);
        ReAddToBullet(*body);
        return;
    }
    r.position = position;
    r.rotation = rotation;
    if (r.spareObject) {
        // Made anew in its own memory, like a body coming back.
        r.object = std::move(r.spareObject);
        r.object->~btCollisionObject();
        ::new (r.object.get()) btCollisionObject();
    } else {
        r.object = std::make_unique<btCollisionObject>();
    }
    r.object->setCollisionShape(r.shape.get());
    r.object->setWorldTransform(ToBt(position, rotation));
    r.user.collider = &r;
    r.user.body = body;
    r.object->setUserPointer(&r.user);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // A trigger riding on a body is placed by us before every step.
    if (body) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    w.addCollisionObject(r.object.get());
    if (body) {
        r.object->forceActivationState(DISABLE_DEACTIVATION);
        body->triggers.push_back(&r);
    } else {
        // Asleep: Bullet leaves it alone until we move it.
        r.object->forceActivationState(ISLAND_SLEEPING);
        Vector3 min, max;
        Bounds(*r.object, min, max);
        WakeBodiesNear(min, max);  // sleeping bodies it appears around see it
    }
}

void PhysicsWorld::DetachCollider(ColliderRecord& r) {
    BodyRecord* body = r.body;
    if (!r.trigger) {
        // What rests on it falls.
        Vector3 min, max;
        if (r.object)
            Bounds(*r.object, min, max);
        else if (body)
            Bounds(*body->body, min, max);
        if (r.object || body) WakeBodiesNear(min, max);
    }
    if (r.unplaced) {
        std::erase(m_Unplaced, &r);
        r.unplaced = false;
    }
    if (r.object) {
        m_Bullet->world.removeCollisionObject(r.object.get());
        if (body) std::erase(body->triggers, &r);
        r.spareObject = std::move(r.object);
    } else if (body) {
        auto it = std::find(body->solids.begin(), body->solids.end(), &r);
        if (it != body->solids.end()) {
            // Bullet moves the last child into the freed slot; so do we.
            int index = int(it - body->solids.begin());
            body->compound->removeChildShapeByIndex(index);
            body->compound->recalculateLocalAabb();
            body->solids[size_t(index)] = body->solids.back();
            body->solids.pop_back();
            ReAddToBullet(*body);
        }
    }
    r.body = nullptr;  // the shape is kept for the next attach
}

// --- stepping ---------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    SyncBeforeStep(seconds);
    m_Bullet->world.stepSimulation(seconds, 0, seconds);
    WriteBackAfterStep();
    m_Reporter->Report(m_Bullet->dispatcher);
}

namespace {

// A negative or non-number limit (as authored data may hold) means none.
void ClampAngular(btRigidBody& body, float maxAngular) {
    if (!(maxAngular >= 0) || !std::isfinite(maxAngular)) return;
    btVector3 w = body.getAngularVelocity();
    btScalar len = w.length();
    if (len > maxAngular && len > 0) body.setAngularVelocity(w * (maxAngular / len));
}

}  // namespace

void PhysicsWorld::SyncBeforeStep(float dt) {
    PlaceUnplaced();
    for (auto& bp : m_Bodies) {
        BodyRecord& r = *bp;
        SyncBodyLayer(r);
        PlaceBody(r);
        ApplyDrag(r, dt);
        SyncBodyParts(r);
        PlaceRidingTriggers(r);
    }
    for (auto& cp : m_Colliders)
        if (!cp->body && cp->object) SyncStaticCollider(*cp);
}

void PhysicsWorld::SyncBodyLayer(BodyRecord& r) {
    int layer = r.component->GetGameObject().Layer();
    if (layer == r.layer) return;
    r.layer = layer;
    ReAddToBullet(r);
}

// Moves asked for with MovePosition / MoveRotation, then whatever the game
// did to the transform since the last step.
void PhysicsWorld::PlaceBody(BodyRecord& r) {
    Rigidbody& rb = *r.component;
    Transform& t = rb.GetTransform();
    if (r.hasMovePosition || r.hasMoveRotation) {
        t.SetPositionAndRotation(r.hasMovePosition ? r.movePosition : t.Position(),
                                 r.hasMoveRotation ? r.moveRotation : t.Rotation());
        r.hasMovePosition = r.hasMoveRotation = false;
    }
    if (t.ChangeCount() == r.seenChange) return;
    Vector3 position = t.Position();
    Quaternion rotation = t.Rotation();
    btRigidBody& body = *r.body;
    if (!FinitePose(position, rotation)) {
        // Put back where physics last had it rather than poison the solver.
        Log::Error("Rigidbody on '{}': its transform is not a number; put back", rb.Name());
        t.SetPositionAndRotation(r.position, r.rotation);
        position = t.Position();
        rotation = t.Rotation();
    }
    r.seenChange = t.ChangeCount();
    if (SamePose(position, rotation, r.position, r.rotation)) return;
    Vector3 min, max;
    Bounds(body, min, max);
    WakeBodiesNear(min, max);  // what rested on it where it was
    r.position = position;
    r.rotation = rotation;
    // A kinematic body moves there during the step (Bullet takes its
    // velocity from the move); a dynamic one is placed there.
    body.setWorldTransform(ToBt(position, rotation));
    if (!r.kinematic) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    m_Bullet->world.updateSingleAabb(&body);
}

// Drag is ours: Bullet's damping follows another law.
void PhysicsWorld::ApplyDrag(BodyRecord& r, float dt) {
    btRigidBody& body = *r.body;
    if (r.kinematic || !body.isActive()) return;
    const Rigidbody& rb = *r.component;
    float keep = std::max(0.0f, 1.0f - rb.m_Drag * dt);
    float keepAngular = std::max(0.0f, 1.0f - rb.m_AngularDrag * dt);
    if (keep < 1.0f) body.setLinearVelocity(body.getLinearVelocity() * keep);
    if (keepAngular < 1.0f) body.setAngularVelocity(body.getAngularVelocity() * keepAngular);
    ClampAngular(body, rb.m_MaxAngularVelocity);
}

// Solid parts that moved or changed size relative to their body.
void PhysicsWorld::SyncBodyParts(BodyRecord& r) {
    bool changed = false;
    Quaternion inv = math::Inverse(r.rotation);
    for (size_t i = 0; i < r.solids.size(); ++i) {
        ColliderRecord& c = *r.solids[i];
        Vector3 p;
        Quaternion q;
        bool resized = false;
        if (!ReadChangedPose(c, p, q, resized, [&](btCollisionShape* fresh) {
                r.compound->getChildList()[i].m_childShape = fresh;
            }))
            continue;
        Vector3 rel = inv * (p - r.position);
        Quaternion relRot = inv * q;
        if (resized || !NearPose(rel, relRot, c.position, c.rotation)) {
            c.position = rel;
            c.rotation = relRot;
            r.compound->updateChildTransform(int(i), ToBt(rel, relRot), false);
            changed = true;
        }
    }
    if (changed) {
        r.compound->recalculateLocalAabb();
        ReAddToBullet(r);
    }
}

// Triggers riding on a body are Bullet objects of their own, placed by us.
void PhysicsWorld::PlaceRidingTriggers(BodyRecord& r) {
    for (ColliderRecord* c : r.triggers) {
        bool resized = false;
        if (!ReadChangedPose(*c, c->position, c->rotation, resized,
                             [&](btCollisionShape* fresh) { c->object->setCollisionShape(fresh); }))
            continue;
        c->object->setWorldTransform(ToBt(c->position, c->rotation));
    }
}

// A static collider costs a comparison of two counts unless it moved.
void PhysicsWorld::SyncStaticCollider(ColliderRecord& c) {
    btDiscreteDynamicsWorld& w = m_Bullet->world;
    int layer = c.component->GetGameObject().Layer();
    if (layer != c.layer) {
        c.layer = layer;
        w.removeCollisionObject(c.object.get());
        w.addCollisionObject(c.object.get());
        c.object->forceActivationState(ISLAND_SLEEPING);
    }
    Vector3 p;
    Quaternion q;
    bool moved = false;
    if (!ReadChangedPose(c, p, q, moved,
                         [&](btCollisionShape* fresh) { c.object->setCollisionShape(fresh); }))
        return;
    if (!FinitePose(p, q)) {
        if (!c.toldBadPose)
            Log::Error("Collider on '{}': its transform is not a number; it stays where it was",
                       c.component->Name());
        c.toldBadPose = true;
        return;
    }
    if (moved || !SamePose(p, q, c.position, c.rotation)) {
        // Sleeping bodies where it was and where it goes notice.
        const btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
        WakeBodiesNear(FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax));
        c.position = p;
        c.rotation = q;
        c.object->setWorldTransform(ToBt(p, q));
        w.updateSingleAabb(c.object.get());
        WakeBodiesNear(FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax));
    }
}

namespace {

// Wakes the sleeping dynamic bodies whose broadphase bounds the box reaches.
struct WakeSleepers : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && !body->isStaticOrKinematicObject() && !body->isActive()) body->activate(true);
        return true;
    }
};

}  // namespace

// Bullet leaves a sleeping body alone until something awake touches it: a
// body resting on a collider that goes or moves away would hang in the air,
// and a static collider that appears or moves around it would go unseen.
// The broadphase finds the candidates, so the cost follows what is near.
void PhysicsWorld::WakeBodiesNear(const Vector3& min, const Vector3& max) {
    WakeSleepers wake;
    m_Bullet->broadphase.aabbTest(ToBt(min - Vector3(kWakeMargin)),
                                  ToBt(max + Vector3(kWakeMargin)), wake);
}

void PhysicsWorld::WriteBackAfterStep() {
    for (auto& bp : m_Bodies) {
        BodyRecord& r = *bp;
        if (r.kinematic || !r.body->isActive()) continue;
        ClampAngular(*r.body, r.component->m_MaxAngularVelocity);
        const btTransform& bt = r.body->getWorldTransform();
        Transform& t = r.component->GetTransform();
        t.SetPositionAndRotation(FromBt(bt.getOrigin()), FromBt(bt.getRotation()));
        // Read back: a parent's transform may round the numbers.
        r.position = t.Position();
        r.rotation = t.Rotation();
        r.seenChange = t.ChangeCount();
        // Parts on the body's own transform moved with it, not against it.
        for (ColliderRecord* c : r.solids)
            if (&c->component->GetTransform() == &t) c->seenChange = r.seenChange;
    }
}

}  // namespace engine
