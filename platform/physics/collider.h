#pragma once
// Collider: the shape of an object for physics. It belongs to the nearest
// enabled Rigidbody on its object or up its hierarchy and moves with it;
// without one it is static, and moving its transform moves it at the next
// step. A trigger reports overlaps and pushes nothing.
//
// Disabling the component, deactivating or destroying its object takes it
// out of the world. Sizes are in the object's local units: the transform's
// scale applies. The layer matrix filters a body's solid colliders by the
// layer of the body's object (Bullet sees them as one shape); ray casts test
// each collider's own layer. A ray that starts inside a collider does not
// hit it. The body a collider belongs to is found when it or a body joins or
// leaves the world; a collider moved under another body by re-parenting
// keeps its old one until it is enabled again.

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/world_handle.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
  public:
    // Designer-set fields (read when the collider joins the world and by the
    // setters below).
    Vector3 m_Center{0, 0, 0};
    bool m_IsTrigger = false;

    const Vector3& Center() const { return m_Center; }
    void SetCenter(const Vector3& center);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    // The body it moves with, or null when static.
    Rigidbody* AttachedRigidbody() const;
    bool InWorld() const { return bool(m_Record); }

    ~Collider() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // A Bullet shape for the given world scale (the world owns it).
    virtual btCollisionShape* CreateShape(const Vector3& scale) const = 0;
    // The designer sizes CreateShape reads: a kept shape is reused while
    // these and the scale stay the same.
    virtual std::array<float, 4> ShapeKey() const = 0;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Rebuilds the Bullet objects after a setting changed.
    void Refresh();

  private:
    friend class PhysicsWorld;
    friend class ContactReporter;
    WorldHandle<ColliderRecord> m_Record;  // while in the world
    WorldHandle<ColliderRecord> m_Kept;    // from creation on, in the world or not
};

}  // namespace engine
