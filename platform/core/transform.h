#pragma once
// Transform: placement of a GameObject and its place in the hierarchy.
// Every GameObject has exactly one, its first component.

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
    void SetLocalPosition(const Vector3& p) { m_LocalPosition = p; }
    const Quaternion& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q) { m_LocalRotation = glm::normalize(q); }
    Vector3 LocalEulerAngles() const { return math::EulerAngles(m_LocalRotation); }
    void SetLocalEulerAngles(const Vector3& e) { m_LocalRotation = math::Euler(e); }
    const Vector3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s) { m_LocalScale = s; }

    // World placement.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    // World scale, ignoring shear from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * math::kForward; }
    Vector3 Right() const { return Rotation() * math::kRight; }
    Vector3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, math::kUp)); }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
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

    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

}  // namespace engine
