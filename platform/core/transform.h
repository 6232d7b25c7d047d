#pragma once
// Transform: placement of a GameObject and its place in the hierarchy.
// Every GameObject has exactly one, its first component, and it is always a
// plain Transform: a copied tree copies it as one. Layout of interface
// rectangles (anchors, pivot, size) is a separate component beside it
// (RectTransform in platform/ui), copied like any other component, so
// nothing here needs to know about rectangles.
//
// The world placement is cached: a change of the local placement marks this
// transform and its descendants dirty, and the next world read recomputes
// only the dirty ones, from the nearest clean ancestor down. ChangeCount()
// moves on whenever the world placement may have changed (a local setter, a
// re-parenting, a moved ancestor); a system that keeps a copy of the world
// placement (physics, drawing, layout) compares it with the count it saw when
// it last read the placement and skips the object when they match. Read the
// placement before storing the count: the count is only promised to move for
// a change that comes after a read.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace engine {

class Transform final : public Component {
  public:
    Transform() = default;
    // A copy takes the local placement only; the hierarchy is the copier's job.
    Transform(const Transform& other)
        : Component(other),
          m_LocalPosition(other.m_LocalPosition),
          m_LocalRotation(other.m_LocalRotation),
          m_LocalScale(other.m_LocalScale) {}

    // Hierarchy.
    Transform* Parent() const { return m_Parent; }
    // Re-parents (null: to the scene root). With worldPositionStays the world
    // placement is kept, otherwise the local one is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    size_t ChildCount() const { return m_Children.size(); }
    Transform* GetChild(size_t index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    // A direct child by name, or a descendant by slash-separated path ("Arm/Hand").
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Local placement.
    const Vector3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_LocalPosition = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q) {
        m_LocalRotation = glm::normalize(q);
        Changed();
    }
    Vector3 LocalEulerAngles() const { return math::EulerAngles(m_LocalRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }
    const Vector3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s) {
        m_LocalScale = s;
        Changed();
    }

    // World placement.
    Vector3 Position() const { return Vector3(World().matrix[3]); }
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    // World scale, ignoring shear from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const { return World().scale; }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // Moves on whenever the world placement may have changed (see the top).
    uint32_t ChangeCount() const { return m_ChangeCount; }

    Vector3 Forward() const { return Rotation() * math::kForward; }
    Vector3 Right() const { return Rotation() * math::kRight; }
    Vector3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, math::kUp)); }

    const Matrix4& LocalToWorldMatrix() const { return World().matrix; }
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const {
        return Vector3(World().matrix * glm::vec4(p, 1.0f));
    }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return math::Inverse(Rotation()) * d;
    }

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& up = math::kUp);

  private:
    friend class Scene;
    friend class GameObject;

    struct WorldPlacement {
        Matrix4 matrix{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    const WorldPlacement& World() const {
        if (m_WorldDirty) Recompute();
        return m_World;
    }
    void Recompute() const;
    // The local placement or the parent changed: this one moves on, and so
    // does every descendant that was clean (a dirty one's descendants are
    // dirty already, and their counts moved when they became so).
    void Changed();
    void AncestorChanged();

    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable WorldPlacement m_World;
    mutable bool m_WorldDirty = true;
    uint32_t m_ChangeCount = 0;
};

}  // namespace engine
