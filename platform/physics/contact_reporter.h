#pragma once
// ContactReporter: turns Bullet's contact manifolds after a step into enter,
// stay and exit calls (see contact_listener.h for who hears what).
//
// A pair touches when one of its points is closer than kTouchDistance: a
// strict "distance <= 0" makes a resting body flicker exit/enter as the
// solver lets it float a hair above the ground. A sleeping body keeps its
// last points, so it keeps reporting stay. Bullet also loses the points of a
// body moving along another for a single step now and then (a rolling ball
// about once a turn), so a pair missing from one step carries on quietly and
// ends only when it is still missing at the next: an exit comes one step
// after the two parted.
//
// Buffers are kept from step to step: a steady world allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/collision.h"

class btDispatcher;

namespace engine {

class PhysicsWorld;
class Collider;
struct ColliderRecord;

class ContactReporter {
  public:
    static constexpr float kTouchDistance = 0.02f;

    explicit ContactReporter(PhysicsWorld& world) : m_World(world) {}

    // After a step: gather the touching pairs, then call the listeners.
    void Report(btDispatcher& dispatcher);

  private:
    struct Point {
        uint64_t keyA, keyB;
        ColliderRecord* a;
        ColliderRecord* b;
        Vector3 pointOnA, pointOnB, normalOnA;  // normal from b towards a
        float distance;
    };
    struct Pair {
        uint64_t keyA, keyB;
        ColliderRecord* a = nullptr;  // valid during Report only
        ColliderRecord* b = nullptr;
        uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
        bool missing = false;           // not touching in the last step; no points
        uint32_t first = 0, count = 0;  // into m_Points
    };
    enum class Phase { Enter, Stay, Exit };

    void Collect(btDispatcher& dispatcher);
    bool Reports(const ColliderRecord& a, const ColliderRecord& b) const;
    void Deliver(const Pair& pair, Phase phase, bool withPoints);
    void DeliverSide(const Pair& pair, bool sideA, Phase phase, bool withPoints);
    bool Alive(const Pair& pair) const;
    static Collider* Resolve(uint64_t key, uint32_t serial);

    PhysicsWorld& m_World;
    std::vector<Point> m_Points;
    std::vector<Pair> m_Current;
    std::vector<Pair> m_Previous;
    std::vector<Pair> m_Next;  // what the next report compares with
    std::vector<ContactPoint> m_Scratch;
};

}  // namespace engine
