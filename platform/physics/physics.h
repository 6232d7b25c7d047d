#pragma once
// Physics: the queries and world settings game code uses, on the current
// PhysicsWorld. Without a world, casts hit nothing and gravity reads as the
// default.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Physics {
  public:
    static constexpr uint32_t kAllLayers = ~0u;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static inline const Vector3 kDefaultGravity{0, -9.81f, 0};

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
    }
    // Whether anything is hit, without the details.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers) {
        RaycastHit hit;
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }

    // Every hit along the ray, nearest first (see PhysicsWorld::RaycastAll);
    // keep the vector to cast without allocating.
    static size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                             float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        std::vector<RaycastHit> hits;
        RaycastAll(ray, hits, maxDistance, layerMask, triggers);
        return hits;
    }
    // The nearest hit of a sphere swept along the ray.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders touching or inside a sphere, each once.
    static size_t OverlapSphere(
        const Vector3& center, float radius, std::vector<Collider*>& colliders,
        uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        std::vector<Collider*> colliders;
        OverlapSphere(center, radius, colliders, layerMask, triggers);
        return colliders;
    }

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
