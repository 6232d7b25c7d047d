/*
 * Turns the points Bullet found in a step into calls on contact listeners. Report has Collect
 * group the points into pairs sorted by collider key, walks that list beside the pairs kept from
 * the last report, and sends the outcome through Deliver to side A, then side B. A handler may
 * disable or destroy things, so pairs are known by key and serial and looked up again around every
 * call. Points and record pointers hold for one report only.
 */
#include "platform/physics/contact_reporter.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// The index fills the high half and the generation the low one, so two ids that differ in either
// never share a key: index 3, generation 2 gives 0x0000000300000002.
uint64_t Key(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}
ObjectId IdOf(uint64_t key) {
    return ObjectId{uint32_t(key >> 32), uint32_t(key & 0xffffffffu)};
}

// Finds which collider of a body a point belongs to. This holds only while `solids` keeps the same
// order as the parts of the body's Bullet shape. An index outside the list gives null, and the
// caller drops the point.
ColliderRecord* Part(const BodyRecord* body, int index) {
    if (!body || index < 0 || size_t(index) >= body->solids.size()) return nullptr;
    return body->solids[size_t(index)];
}

// Calls the enabled listeners of an object in component order. The cache
// is checked again after every call: a handler may add components (they
// are heard from the next one on, as a walk by index would), deactivate or
// destroy the object.
template <typename Call>
bool CallListeners(ObjectId objectId, ListenerCache& cache, Call&& call) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(objectId));
    // A missing or inactive object still returns true: only a call that returns false, meaning the
    // pair has ended, stops the remaining targets.
    if (!go || !go->ActiveInHierarchy()) return true;
    cache.Refresh(*go);
    int64_t last = -1;  // the component index heard last
    for (size_t k = 0; k < cache.Listeners().size(); ++k) {
        const ListenerCache::Entry entry = cache.Listeners()[k];
        // After a restart this passes over those already heard. With listeners at 1 and 4, a
        // handler at 1 that adds one at 6 restarts the walk over 1, 4, 6: 1 is skipped, then 4 and
        // 6 are called.
        if (int64_t(entry.index) <= last) continue;
        Component* c = go->Components()[entry.index].get();
        if (!c->IsActiveAndEnabled()) continue;
        last = entry.index;
        if (!call(*entry.listener)) return false;
        go = static_cast<GameObject*>(ObjectRegistry::Resolve(objectId));
        if (!go || !go->ActiveInHierarchy()) return true;
        if (!cache.Matches(*go)) {
            cache.Refresh(*go);
            // The loop's ++k wraps this round to 0.
            k = size_t(-1);  // from the start of the new list, past `last`
        }
    }
    return true;
}

}  // namespace

// The collider behind a key, while it is still the one that joined the
// world with this serial (not destroyed, not taken out and put back).
Collider* ContactReporter::Resolve(uint64_t key, uint32_t serial) {
    auto* c = static_cast<Collider*>(ObjectRegistry::Resolve(IdOf(key)));
    if (!c) return nullptr;
    ColliderRecord* r = c->m_Record.Get();
    return r && r->serial == serial ? c : nullptr;
}

// For a pair that touches at step 1 and not at step 2, nothing is called at step 2. Still apart at
// step 3 it gets its exit; touching again at step 3 it gets a stay.
void ContactReporter::Report(btDispatcher& dispatcher) {
    Collect(dispatcher);
    m_Next.clear();
    // Both lists are sorted by pair; walk them side by side.
    size_t i = 0, j = 0;
    while (i < m_Current.size() || j < m_Previous.size()) {
        // The loop condition rules out both lists being used up, so at most one flag is set here.
        // If neither is set after the comparison below, the two heads are the same pair.
        bool takeCurrent = j == m_Previous.size();
        bool takePrevious = i == m_Current.size();
        if (!takeCurrent && !takePrevious) {
            const Pair& c = m_Current[i];
            const Pair& p = m_Previous[j];
            if (c.keyA != p.keyA || c.keyB != p.keyB) {
                // The same order as the sort in Collect. With (2,5) current and (2,7) previous,
                // the current one goes first as an enter, and (2,7) waits for its turn.
                bool currentFirst = c.keyA < p.keyA || (c.keyA == p.keyA && c.keyB < p.keyB);
                takeCurrent = currentFirst;
                takePrevious = !currentFirst;
            }
        }
        if (takeCurrent && !takePrevious) {
            m_Next.push_back(m_Current[i]);
            Deliver(m_Current[i++], Phase::Enter, true);
        } else if (takePrevious && !takeCurrent) {
            // A pair whose collider left the world ends silently.
            const Pair& p = m_Previous[j++];
            if (!Alive(p)) continue;
            // Second miss in a row: the pair is not put into m_Next, so it is forgotten after this
            // exit.
            if (p.missing) {
                Deliver(p, Phase::Exit, false);  // gone apart
                continue;
            }
            Pair kept = p;  // missing for one step: may be Bullet's slip
            kept.missing = true;
            // The record pointers and point range belong to an earlier report; only the keys,
            // serials and trigger flag carry over.
            kept.a = kept.b = nullptr;
            kept.first = kept.count = 0;
            m_Next.push_back(kept);
        } else {
            const Pair& c = m_Current[i++];
            const Pair& p = m_Previous[j++];
            // A collider that left and rejoined has a new serial, and a changed trigger flag moves
            // the pair to the other set of calls, so both start again with enter. A pair that was
            // missing needs no special case: the new entry has `missing` false.
            bool same = c.serialA == p.serialA && c.serialB == p.serialB && c.trigger == p.trigger;
            m_Next.push_back(c);
            Deliver(c, same ? Phase::Stay : Phase::Enter, true);
        }
    }
    // The old list goes to m_Next, where the next report clears it and reuses its memory.
    std::swap(m_Next, m_Previous);
}

void ContactReporter::Collect(btDispatcher& dispatcher) {
    m_Points.clear();
    m_Current.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int k = 0; k < manifolds; ++k) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(k);
        int n = m->getNumContacts();
        // Bullet keeps a manifold for bodies that are merely near each other, so it can be empty.
        if (n == 0) continue;
        auto* u0 = static_cast<PhysicsUser*>(m->getBody0()->getUserPointer());
        auto* u1 = static_cast<PhysicsUser*>(m->getBody1()->getUserPointer());
        if (!u0 || !u1) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= kTouchDistance) continue;
            // A user with its own collider answers directly; otherwise the point's part index
            // picks one of the body's solids.
            ColliderRecord* c0 = u0->collider ? u0->collider : Part(u0->body, pt.m_index0);
            ColliderRecord* c1 = u1->collider ? u1->collider : Part(u1->body, pt.m_index1);
            if (!c0 || !c1) continue;
            Point p;
            uint64_t k0 = Key(c0->id), k1 = Key(c1->id);
            // Bullet's normal points from body 1 towards body 0.
            if (k0 < k1) {
                p = {k0,
                     k1,
                     c0,
                     c1,
                     FromBt(pt.getPositionWorldOnA()),
                     FromBt(pt.getPositionWorldOnB()),
                     FromBt(pt.m_normalWorldOnB),
                     pt.getDistance()};
            } else {
                p = {k1,
                     k0,
                     c1,
                     c0,
                     FromBt(pt.getPositionWorldOnB()),
                     FromBt(pt.getPositionWorldOnA()),
                     -FromBt(pt.m_normalWorldOnB),
                     pt.getDistance()};
            }
            m_Points.push_back(p);
        }
    }
    // Two colliders may share several points, even across manifolds; sorting puts them next to
    // each other so that they make one pair.
    std::sort(m_Points.begin(), m_Points.end(), [](const Point& x, const Point& y) {
        return x.keyA < y.keyA || (x.keyA == y.keyA && x.keyB < y.keyB);
    });
    // Cuts the sorted points into runs. Keys (1,2), (1,2), (1,3) give a pair with first 0, count 2
    // and another with first 2, count 1. Points of a refused pair stay in m_Points, so the ranges
    // remain right.
    for (size_t first = 0; first < m_Points.size();) {
        size_t end = first + 1;
        while (end < m_Points.size() && m_Points[end].keyA == m_Points[first].keyA &&
               m_Points[end].keyB == m_Points[first].keyB)
            ++end;
        const Point& p = m_Points[first];
        if (Reports(*p.a, *p.b)) {
            Pair pair;
            pair.keyA = p.keyA;
            pair.keyB = p.keyB;
            pair.a = p.a;
            pair.b = p.b;
            pair.serialA = p.a->serial;
            pair.serialB = p.b->serial;
            pair.trigger = p.a->trigger || p.b->trigger;
            pair.first = uint32_t(first);
            pair.count = uint32_t(end - first);
            m_Current.push_back(pair);
        }
        first = end;
    }
}

// Asked for the colliders themselves, as Bullet may have paired whole bodies.
bool ContactReporter::Reports(const ColliderRecord& a, const ColliderRecord& b) const {
    return m_World.ShouldPair(&a, a.body, &b, b.body);
}

bool ContactReporter::Alive(const Pair& pair) const {
    return Resolve(pair.keyA, pair.serialA) && Resolve(pair.keyB, pair.serialB);
}

// Side B is checked afresh, so it hears nothing if a handler on side A took either collider out of
// the world.
void ContactReporter::Deliver(const Pair& pair, Phase phase, bool withPoints) {
    DeliverSide(pair, true, phase, withPoints);
    DeliverSide(pair, false, phase, withPoints);
}

void ContactReporter::DeliverSide(const Pair& pair, bool sideA, Phase phase, bool withPoints) {
    uint64_t selfKey = sideA ? pair.keyA : pair.keyB;
    uint32_t selfSerial = sideA ? pair.serialA : pair.serialB;
    if (!Alive(pair)) return;
    Collider* self = Resolve(selfKey, selfSerial);
    // The collider's object hears, and its body's object when that is another.
    ColliderRecord& record = *self->m_Record.Get();
    // Ids rather than pointers, because a handler on the first object may destroy the second. Slot
    // 0 is the collider's object and slot 1 the body's, matching the caches in record.listeners.
    ObjectId targets[2];
    int targetCount = 0;
    targets[targetCount++] = self->GetGameObject().Id();
    if (Rigidbody* body = self->AttachedRigidbody())
        if (&body->GetGameObject() != &self->GetGameObject())
            targets[targetCount++] = body->GetGameObject().Id();

    if (pair.trigger) {
        for (int t = 0; t < targetCount; ++t) {
            bool go = CallListeners(targets[t], record.listeners[t], [&](ContactListener& l) {
                Collider* other =
                    Resolve(sideA ? pair.keyB : pair.keyA, sideA ? pair.serialB : pair.serialA);
                switch (phase) {
                    case Phase::Enter:
                        l.OnTriggerEnter(*other);
                        break;
                    case Phase::Stay:
                        l.OnTriggerStay(*other);
                        break;
                    case Phase::Exit:
                        l.OnTriggerExit(*other);
                        break;
                }
                // This is what lets the next call use `other` without a null check: the walk goes
                // on only while both colliders resolve.
                return Alive(pair);
            });
            if (!go) return;
        }
        return;
    }

    // Filled once for this side and shared by its targets; on exit it stays empty.
    m_Scratch.clear();
    if (withPoints) {
        Collider* other =
            Resolve(sideA ? pair.keyB : pair.keyA, sideA ? pair.serialB : pair.serialA);
        for (uint32_t k = pair.first; k < pair.first + pair.count; ++k) {
            const Point& p = m_Points[k];
            ContactPoint cp;
            cp.point = sideA ? p.pointOnB : p.pointOnA;
            // The stored normal points towards A, so side B gets it reversed: each listener sees
            // it pointing at its own collider.
            cp.normal = sideA ? p.normalOnA : -p.normalOnA;
            cp.separation = p.distance;
            cp.thisCollider = self;
            cp.otherCollider = other;
            m_Scratch.push_back(cp);
        }
    }
    for (int t = 0; t < targetCount; ++t) {
        bool go = CallListeners(targets[t], record.listeners[t], [&](ContactListener& l) {
            Collider* me = Resolve(selfKey, selfSerial);
            Collider* other =
                Resolve(sideA ? pair.keyB : pair.keyA, sideA ? pair.serialB : pair.serialA);
            Collision collision;
            collision.collider = other;
            collision.rigidbody = other->AttachedRigidbody();
            collision.gameObject = &other->GetGameObject();
            Rigidbody* mine = me->AttachedRigidbody();
            // Read anew for every listener, so a velocity set by an earlier handler shows. A side
            // without a body counts as still: the other at 3 along X and this one at -1 gives 4.
            collision.relativeVelocity =
                (collision.rigidbody ? collision.rigidbody->Velocity() : Vector3(0)) -
                (mine ? mine->Velocity() : Vector3(0));
            collision.contacts = std::span<const ContactPoint>(m_Scratch.data(), m_Scratch.size());
            switch (phase) {
                case Phase::Enter:
                    l.OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    l.OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    l.OnCollisionExit(collision);
                    break;
            }
            return Alive(pair);
        });
        if (!go) return;
    }
}

}  // namespace engine
