#pragma once
// What the physics world keeps for each body and collider (private to
// platform/physics; it is the only place that includes Bullet).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/math.h"
#include "platform/physics/listener_cache.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Collider;
struct BodyRecord;
struct ColliderRecord;

// The user pointer of every Bullet object: a collider's own object (static,
// or a trigger riding on a body) or a body's compound.
struct PhysicsUser {
    ColliderRecord* collider = nullptr;  // null on a body's compound
    BodyRecord* body = nullptr;          // null on a static collider
};

// A record is made once per component (when it is created, or when it first
// joins the world) and kept, Bullet objects and all, while the component
// lives: a body or collider that leaves the world (its object deactivated,
// as pooled objects are) and comes back reuses it and allocates nothing.
constexpr size_t kNotListed = ~size_t(0);

struct BodyRecord {
    PhysicsWorld* world = nullptr;
    Rigidbody* component = nullptr;
    size_t slot = kNotListed;  // index in the world's list of kept bodies
    size_t live = kNotListed;  // index in the list of bodies in the world, while in it
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  // in the compound's child order
    std::vector<ColliderRecord*> triggers;
    PhysicsUser user;
    int layer = 0;
    bool kinematic = false;     // as it is in Bullet now
    Vector3 position{0, 0, 0};  // the pose last read from or written to the transform
    Quaternion rotation{1, 0, 0, 0};
    uint32_t seenChange = 0;  // the transform's change count when that pose was read
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
};

struct ColliderRecord {
    PhysicsWorld* world = nullptr;
    Collider* component = nullptr;
    size_t slot = kNotListed;  // as BodyRecord
    size_t live = kNotListed;
    ObjectId id;
    uint32_t serial = 0;  // new each time the collider joins the world
    BodyRecord* body = nullptr;
    // Who hears its contacts: listeners on its own object, and on its body's
    // object when that is another one.
    ListenerCache listeners[2];
    // Kept while out of the world too, and reused when the collider comes back
    // at the same scale with the same designer sizes.
    std::unique_ptr<btCollisionShape> shape;
    std::array<float, 4> shapeKey{};  // the sizes `shape` was made from
    // Its own Bullet object while it has one in the world (static, or a
    // trigger riding on a body); null for a solid part of a body.
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionObject> spareObject;  // the same object, kept while unused
    // In the world but in no Bullet object: its body left the world in the
    // middle of a deactivation that takes the collider out as well. The next
    // step places it, should it still be there.
    bool unplaced = false;
    PhysicsUser user;
    int layer = 0;
    bool trigger = false;
    bool toldBadPose = false;
    Vector3 scale{1, 1, 1};
    // Static: the world pose last pushed. Part of a body: its pose relative to the body.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    // The transform's change count and the collider's centre when that pose
    // was read (the centre is a designer field, written directly too).
    uint32_t seenChange = 0;
    Vector3 center{0, 0, 0};
    uint32_t queryStamp = 0;  // the last overlap query that listed it
};

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace engine
