// The world's queries: ray casts (nearest and all), sphere casts and sphere
// overlaps. All of them read layers and the trigger setting the same way and
// name the collider that was hit, down to the part of a body's compound.

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// Casts longer than this are cut: "unlimited" sight lines stay inside any
// level while Bullet's arithmetic keeps its precision.
constexpr float kMaxRayLength = 100000.0f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What a query may hit: a layer in the mask, triggers only when asked.
struct QueryFilter {
    uint32_t mask;
    bool triggers;

    bool Passes(const ColliderRecord& c) const {
        if ((mask & (1u << c.component->GetGameObject().Layer())) == 0) return false;
        return !c.trigger || triggers;
    }

    // The collider a Bullet result names (the child of a body's compound by
    // its index), or null when the query must pass it by.
    ColliderRecord* Pick(const btCollisionObject* object, int child) const {
        auto* u = static_cast<PhysicsUser*>(object->getUserPointer());
        if (!u) return nullptr;
        ColliderRecord* c = u->collider;
        if (!c && u->body) {
            if (child < 0 || size_t(child) >= u->body->solids.size()) return nullptr;
            c = u->body->solids[size_t(child)];
        }
        return c && Passes(*c) ? c : nullptr;
    }

    // Whether a Bullet object holds anything the query could pick. Asked
    // before Bullet tests the exact shape, which is most of a cast's cost:
    // objects on other layers are passed by for the price of a lookup.
    bool Admits(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* u = static_cast<PhysicsUser*>(object->getUserPointer());
        if (!u) return false;
        if (u->collider) return Passes(*u->collider);
        if (!u->body) return false;
        for (const ColliderRecord* c : u->body->solids)
            if (Passes(*c)) return true;
        return false;
    }
};

// Where a ray from `from` to `to` enters a box, as a fraction of its length
// (0 when it starts inside), or more than 1 when it misses.
float EntryFraction(const btVector3& from, const btVector3& to, const btVector3& min,
                    const btVector3& max) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = to[axis] - from[axis];
        if (std::fabs(d) < 1e-12f) {
            if (from[axis] < min[axis] || from[axis] > max[axis]) return 2.0f;
            continue;
        }
        float a = (min[axis] - from[axis]) / d, b = (max[axis] - from[axis]) / d;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return 2.0f;
    }
    return enter;
}

int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : 0;
}

void Fill(RaycastHit& hit, const ColliderRecord& c, const btVector3& point, const btVector3& normal,
          float distance) {
    hit.point = FromBt(point);
    hit.normal = math::Normalized(FromBt(normal));
    hit.distance = distance;
    hit.collider = c.component;
    hit.rigidbody = c.body ? c.body->component : nullptr;
}

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, float length, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f), slack(kTieDistance / length) {}
    QueryFilter filter;
    ColliderRecord* hit = nullptr;
    // A shape lies inside its bounds, so one whose bounds the ray enters
    // beyond the nearest hit so far cannot be nearer: its exact test is
    // skipped. Bounds within a millimetre of that hit are still tested, so
    // touching faces are decided as before.
    static constexpr float kTieDistance = 1e-3f;
    float slack;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Admits(proxy)) return false;
        return m_closestHitFraction >= 1.0f ||
               EntryFraction(m_rayFromWorld, m_rayToWorld, proxy->m_aabbMin, proxy->m_aabbMax) <=
                   m_closestHitFraction + slack;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* c = filter.Pick(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct EveryRayHit : btCollisionWorld::RayResultCallback {
    EveryRayHit(const btVector3& from_, const btVector3& to_, float length_, QueryFilter f,
                std::vector<RaycastHit>& out_)
        : from(from_), to(to_), length(length_), filter(f), out(out_) {}
    btVector3 from, to;
    float length;
    QueryFilter filter;
    std::vector<RaycastHit>& out;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Admits(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderRecord* c = filter.Pick(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return 1.0f;  // keep going: every hit along the whole ray
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        RaycastHit& hit = out.emplace_back();
        Fill(hit, *c, from.lerp(to, r.m_hitFraction), normal, r.m_hitFraction * length);
        // The closest fraction stays 1: Bullet drops hits beyond it.
        m_collisionObject = r.m_collisionObject;
        return 1.0f;
    }
};

struct NearestSweep : btCollisionWorld::ClosestConvexResultCallback {
    NearestSweep(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    QueryFilter filter;
    ColliderRecord* hit = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Admits(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* c = filter.Pick(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Each collider once, however many points touch it.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* probe_, QueryFilter f, uint32_t stamp_,
             std::vector<Collider*>& out_)
        : probe(probe_), filter(f), stamp(stamp_), out(out_) {}
    const btCollisionObject* probe;
    QueryFilter filter;
    uint32_t stamp;
    std::vector<Collider*>& out;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Admits(proxy); }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (p.getDistance() > 0) return 0;  // near, not touching
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        ColliderRecord* c = filter.Pick(other, probeIsA ? indexB : indexA);
        if (!c || c->queryStamp == stamp) return 0;
        c->queryStamp = stamp;
        out.push_back(c->component);
        return 0;
    }
};

QueryFilter Filter(bool worldHitsTriggers, uint32_t layerMask, QueryTriggerInteraction triggers) {
    bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                           ? worldHitsTriggers
                           : triggers == QueryTriggerInteraction::Collide;
    return QueryFilter{layerMask, hitTriggers};
}

// How far a cast goes; false for a cast that can hit nothing (no length, a
// zero direction, numbers that are not numbers).
bool CastLength(const Ray& ray, float maxDistance, float& length) {
    if (!(maxDistance > 0) || !Finite(ray.origin) || !Finite(ray.direction)) return false;
    if (math::SqrMagnitude(ray.direction) < 0.5f) return false;
    length = std::min(maxDistance, kMaxRayLength);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    float length;
    if (!CastLength(ray, maxDistance, length)) return false;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    NearestRay cb(from, to, length, Filter(m_QueriesHitTriggers, layerMask, triggers));
    m_Bullet->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    Fill(hit, *cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                                uint32_t layerMask, QueryTriggerInteraction triggers) const {
    hits.clear();
    float length;
    if (!CastLength(ray, maxDistance, length)) return 0;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    EveryRayHit cb(from, to, length, Filter(m_QueriesHitTriggers, layerMask, triggers), hits);
    m_Bullet->world.rayTest(from, to, cb);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers) const {
    float length;
    if (!CastLength(ray, maxDistance, length)) return false;
    if (!(radius > 0) || !std::isfinite(radius)) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(ray.GetPoint(length)));
    NearestSweep cb(from.getOrigin(), to.getOrigin(),
                    Filter(m_QueriesHitTriggers, layerMask, triggers));
    m_Bullet->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    Fill(hit, *cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                   std::vector<Collider*>& colliders, uint32_t layerMask,
                                   QueryTriggerInteraction triggers) const {
    colliders.clear();
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return 0;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // A new stamp per query marks the colliders already listed; 0 is never one.
    if (++m_QueryStamp == 0) ++m_QueryStamp;
    Overlaps cb(&probe, Filter(m_QueriesHitTriggers, layerMask, triggers), m_QueryStamp, colliders);
    m_Bullet->world.contactTest(&probe, cb);
    return colliders.size();
}

}  // namespace engine
