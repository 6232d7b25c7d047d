#pragma once
// PhysicsWorld: the simulation of one Engine. Make it right after the Engine
// and let it go before the Engine goes:
//
//   engine::Engine engine;
//   engine::PhysicsWorld physics(engine);
//
// It steps inside every fixed step of the engine with that step's current
// length (the hero shortens it in slow motion), then reports contacts and
// trigger overlaps (see contact_listener.h). Rigidbody and Collider
// components find it through Current() when they are enabled; those enabled
// before it was made join when it is made.
//
// Each step: (1) static and kinematic colliders and bodies whose transform
// was moved are placed anew, drag and angular limits applied; (2) Bullet
// steps once by exactly the step length; (3) dynamic bodies write their pose
// back to their transforms; (4) contacts are collected and reported.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/math/math.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Engine;
class GameObject;
class Rigidbody;
class Collider;
class ContactReporter;
struct BodyRecord;
struct ColliderRecord;
struct PhysicsSettings;
struct BulletParts;

class PhysicsWorld {
  public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world made last and still alive, or null.
    static PhysicsWorld* Current() { return EngineContext::Current().physics; }

    // One step of `seconds` (the engine's hook calls it; tools may too).
    void Step(float seconds);

    Vector3 Gravity() const { return m_Gravity; }
    void SetGravity(const Vector3& gravity);

    // Layer collision matrix: whether objects on two layers collide (and
    // report). Symmetric; everything collides by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Whether ray casts hit triggers when a cast does not say (default true).
    bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }
    void Apply(const PhysicsSettings& settings);

    // Queries: on the layers of layerMask, triggers as `triggers` says (the
    // world's setting for UseGlobal), within maxDistance (infinity: any).
    // The nearest hit along the ray.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers) const;
    // Every hit along the ray, nearest first, into `hits` (cleared first; its
    // storage is reused, so a kept vector makes casts allocation-free).
    size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) const;
    // The nearest hit of a sphere of `radius` swept along the ray; distance
    // is how far its centre travelled. Colliders the sphere starts inside
    // are not reported (OverlapSphere finds those).
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                    uint32_t layerMask, QueryTriggerInteraction triggers) const;
    // Every collider touching or inside the sphere, each once, into
    // `colliders` (cleared first, storage reused).
    size_t OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& colliders,
                         uint32_t layerMask, QueryTriggerInteraction triggers) const;

    size_t BodyCount() const { return m_Bodies.size(); }
    size_t ColliderCount() const { return m_Colliders.size(); }

    // Called by the components. Prepare, at a component's creation, makes the
    // records of every body and collider on its object and below it, active
    // or not, so that none of them allocates when it joins later (pieces of
    // a breakable that wait inactive, pooled objects). Forget lets a record
    // go with its component.
    void Prepare(GameObject& root);
    void ForgetBody(BodyRecord& record);
    void ForgetCollider(ColliderRecord& record);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RefreshBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);

  private:
    friend class ContactReporter;
    friend class BareBulletCopy;
    friend struct BroadphaseFilter;

    bool ShouldPair(const ColliderRecord* a, const BodyRecord* bodyA, const ColliderRecord* b,
                    const BodyRecord* bodyB) const;
    BodyRecord& KeptBody(Rigidbody& body);
    ColliderRecord& KeptCollider(Collider& collider);
    void TakeOutOfBullet(BodyRecord& body, std::vector<ColliderRecord*>& parts);
    void MakeShape(ColliderRecord& record, const Vector3& scale);
    void PlaceUnplaced();
    void Unplace(ColliderRecord& record);
    BodyRecord* FindBodyFor(const Collider& collider) const;
    void AttachCollider(ColliderRecord& record);
    void DetachCollider(ColliderRecord& record);
    void ConfigureBody(BodyRecord& body);
    void ReAddToBullet(BodyRecord& body);
    void RebuildCompoundMass(BodyRecord& body);
    void RefreshAllPairs();
    // Before a step, what moved since the last one is pushed into Bullet;
    // objects whose transforms did not change are not read at all.
    void SyncBeforeStep(float dt);
    void SyncBodyLayer(BodyRecord& body);
    void PlaceBody(BodyRecord& body);
    void ApplyDrag(BodyRecord& body, float dt);
    void SyncBodyParts(BodyRecord& body);
    void PlaceRidingTriggers(BodyRecord& body);
    void SyncStaticCollider(ColliderRecord& collider);
    void WriteBackAfterStep();
    void ReattachCollidersUnder(Rigidbody& body);
    // Wakes the sleeping dynamic bodies whose bounds reach into [min, max].
    void WakeBodiesNear(const Vector3& min, const Vector3& max);

    Engine* m_Engine;
    unsigned m_Hook = 0;
    std::unique_ptr<BulletParts> m_Bullet;
    std::unique_ptr<ContactReporter> m_Reporter;
    // Every record the world keeps, and those of them in the world now. The
    // second lists are kept as long as the first, so joining never grows them.
    std::vector<std::unique_ptr<BodyRecord>> m_KeptBodies;
    std::vector<std::unique_ptr<ColliderRecord>> m_KeptColliders;
    std::vector<BodyRecord*> m_Bodies;
    std::vector<ColliderRecord*> m_Colliders;
    std::vector<ColliderRecord*> m_Unplaced;
    // Reused lists of colliders for taking a body out and putting one in.
    std::vector<ColliderRecord*> m_PartsScratch;
    std::vector<Collider*> m_CollidersScratch;
    std::vector<Rigidbody*> m_BodiesScratch;
    std::array<uint32_t, kLayerCount> m_LayerMasks;
    Vector3 m_Gravity{0, -9.81f, 0};
    bool m_QueriesHitTriggers = true;
    uint32_t m_NextSerial = 1;
    mutable uint32_t m_QueryStamp = 0;
    ContextSlot<&EngineContext::physics> m_Context{this};
};

}  // namespace engine
