/*
 * Stores a node's local position, rotation and scale and derives its world placement from them
 * when needed. Setters that take world values convert them to the parent's space, store them and
 * call Changed, which marks the node and its descendants dirty; Recompute later rebuilds the
 * cached m_World on top of the parent's. Sibling order is the order of the parent's m_Children, or
 * of the scene's m_Roots for a node without a parent.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace engine {

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

Transform* Transform::GetChild(size_t index) const {
    return index < m_Children.size() ? m_Children[index] : nullptr;
}

// Follows names separated by slashes, one level of children each. The first child with a matching
// name is taken with no going back: if two are called arm, arm/hand looks only below the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->m_Children) {
            if (c->GetGameObject().Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        node = next;
        path = path.substr(slash + 1);
    }
    return nullptr;
}

// Also true for the transform itself, which SetParent relies on to refuse becoming its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor) return true;
    return false;
}

size_t Transform::SiblingIndex() const {
    const auto& list = m_Parent ? m_Parent->m_Children : GetScene().m_Roots;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<size_t>(it - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    auto& list = m_Parent ? m_Parent->m_Children : GetScene().m_Roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C and then
    // gives B, C, A. Larger values are cut to the end, which is why SetAsLastSibling can pass the
    // full size.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    auto& list = m_Parent ? m_Parent->m_Children : GetScene().m_Roots;
    SetSiblingIndex(list.size());
}

void Transform::DetachChildren() {
    // Each call takes the last child off the list, which ends the loop. Children A, B, C join the
    // roots as C, B, A.
    while (!m_Children.empty())
        m_Children.back()->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(*this)) {
        // A programmer error; in a release build it is refused and reported
        // rather than left to corrupt the hierarchy.
        Log::Error("SetParent: '{}' can't become a child of '{}', which is below it", Name(),
                   parent->Name());
        assert(!"SetParent would make a cycle: the new parent is this transform or below it; "
                "re-parent that descendant elsewhere first");
        return;
    }
    assert((!parent || &parent->GetScene() == &GetScene()) &&
           "SetParent across scenes: copy the object into the scene with Instantiate instead");
    // Read before the move, as these values depend on the current parent.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();

    GetScene().Reparent(*this, parent);

    if (worldPositionStays) {
        if (m_Parent) {
            Vector3 ps = m_Parent->LossyScale();
            m_LocalPosition = m_Parent->InverseTransformPoint(wp);
            m_LocalRotation = glm::normalize(math::Inverse(m_Parent->Rotation()) * wr);
            // Per axis, a world scale of 6 under a parent scale of 3 becomes 2; a zero parent
            // scale gives 0.
            m_LocalScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                   ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            m_LocalPosition = wp;
            m_LocalRotation = wr;
            m_LocalScale = ws;
        }
        Changed();
    }
}

void Transform::Recompute() const {
    // Scale applies first, then rotation, then translation.
    Matrix4 local = glm::translate(Matrix4(1.0f), m_LocalPosition) *
                    glm::mat4_cast(m_LocalRotation) * glm::scale(Matrix4(1.0f), m_LocalScale);
    if (m_Parent) {
        // Asking for the parent's placement works up the chain, so a node is never marked clean on
        // top of a stale parent.
        const WorldPlacement& p = m_Parent->World();
        m_World.matrix = p.matrix * local;
        m_World.rotation = glm::normalize(p.rotation * m_LocalRotation);
        m_World.scale = p.scale * m_LocalScale;
    } else {
        m_World.matrix = local;
        m_World.rotation = m_LocalRotation;
        m_World.scale = m_LocalScale;
    }
    m_WorldDirty = false;
}

void Transform::Changed() {
    ++m_ChangeCount;
    // A dirty node's descendants are dirty already, so the walk can stop. Several setters in a row
    // then cost one walk down the tree.
    if (m_WorldDirty) return;
    m_WorldDirty = true;
    for (Transform* c : m_Children)
        c->AncestorChanged();
}

// Unlike Changed, this counts only the step from clean to dirty: three moves of a parent with no
// read between them raise a child's m_ChangeCount by one.
void Transform::AncestorChanged() {
    if (m_WorldDirty) return;
    ++m_ChangeCount;
    m_WorldDirty = true;
    for (Transform* c : m_Children)
        c->AncestorChanged();
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Goes up to the root first, then undoes one local placement per level on the way back:
    // translation, rotation, scale. With position 1, scale 2 and no rotation, 5 on the x axis
    // becomes (5 - 1) / 2 = 2. An axis with zero scale gives 0.
    Vector3 q = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    q = math::Inverse(m_LocalRotation) * (q - m_LocalPosition);
    return Vector3(m_LocalScale.x != 0 ? q.x / m_LocalScale.x : 0,
                   m_LocalScale.y != 0 ? q.y / m_LocalScale.y : 0,
                   m_LocalScale.z != 0 ? q.z / m_LocalScale.z : 0);
}

void Transform::SetPosition(const Vector3& p) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // The parent's rotation is undone from the left, so that parent times local gives n again.
    m_LocalRotation = m_Parent ? glm::normalize(math::Inverse(m_Parent->Rotation()) * n) : n;
    Changed();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    Quaternion q = math::Euler(e);
    // Multiplying from the left turns about the world axes, from the right about the node's own.
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(m_LocalRotation * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the node by the same amount: half a turn about
    // y around x = 1 takes x = 3 to x = -1.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 d = worldPoint - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // kept.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

}  // namespace engine
