/*
 * Lays out rectangles from anchors, pivot, size and anchored position, and keeps the result in
 * step with the object's Transform. Setters mark the rectangle dirty; EnsureLayout brings the
 * ancestors up to date first, then LayoutWithin computes the rectangle and writes the local
 * position. Each write is remembered, so a Transform moved by other code is noticed and its
 * position adopted. The version number rises when a rectangle or its written position changes,
 * which tells children to lay out again.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_changes.h"

namespace engine {

RectTransform::RectTransform() {
    ui_changes::ComponentMade();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Adopt before changing the anchors: a moved Transform must be converted with the anchors its
    // position was written under, or the anchored position would come out shifted.
    AdoptMovedTransform();
    m_AnchorMin = v;
    m_Dirty = true;
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    AdoptMovedTransform();
    m_AnchorMax = v;
    m_Dirty = true;
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    AdoptMovedTransform();
    m_AnchorMin = min;
    m_AnchorMax = max;
    m_Dirty = true;
}

void RectTransform::SetPivot(const Vector2& v) {
    AdoptMovedTransform();
    m_Pivot = v;
    m_Dirty = true;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    m_AnchoredPosition = v;
    m_Written = false;  // whatever the Transform says now, this value wins
    m_Dirty = true;
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    AdoptMovedTransform();
    m_SizeDelta = v;
    m_Dirty = true;
}

// A move of the Transform that SetAnchors adopts is dropped again here, as the anchored position
// ends at zero.
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    m_SizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::AnchoredPosition() {
    AdoptMovedTransform();
    return m_AnchoredPosition;
}

RectTransform* RectTransform::Of(const GameObject& object) {
    const ComponentType* type = &ComponentTypeOf<RectTransform>();
    for (const auto& c : object.Components())
        if (&c->Type() == type) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

// Looks one level up only: a parent object without a RectTransform counts as no parent, even if
// one lies higher.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? Of(parent->GetGameObject()) : nullptr;
}

// The point in the parent's space that the anchored position is measured from. For a parent from
// (-100, -50) to (100, 50), anchors (0, 0) and (1, 1) and pivot (0.5, 0.5), it is (0, 0).
Vector2 RectTransform::AnchorReference(const UiRect& parent) const {
    const Vector2 size = parent.Size();
    const Vector2 a0 = parent.min + m_AnchorMin * size;
    const Vector2 a1 = parent.min + m_AnchorMax * size;
    return a0 + (a1 - a0) * m_Pivot;
}

// A Transform moved by code since our last write: its position is the truth,
// so the anchored position is derived from it (relative to the parent
// rectangle of that write).
void RectTransform::AdoptMovedTransform() {
    if (!m_Written || !m_HasParentRect) return;
    const Vector3& local = GetTransform().LocalPosition();
    if (local.x == m_WrittenLocal.x && local.y == m_WrittenLocal.y) return;
    // If the reference point is (10, 0) and code moved the Transform to (25, 5), the anchored
    // position becomes (15, 5).
    m_AnchoredPosition = Vector2(local.x, local.y) - AnchorReference(m_ParentRect);
    m_WrittenLocal = {local.x, local.y};
    m_Dirty = true;
}

bool RectTransform::EnsureLayout() {
    RectTransform* parent = ParentRect();
    if (parent) parent->EnsureLayout();
    return LayoutWithin(parent);
}

// The parent must already be laid out, since its rectangle and version are read as they stand.
bool RectTransform::LayoutWithin(RectTransform* parent) {
    const ObjectId parentId = parent ? parent->Id() : ObjectId{};
    // Comes before the parent check, which clears m_Written and would lose a move not yet adopted.
    AdoptMovedTransform();
    if (parentId != m_ParentId) {
        m_ParentId = parentId;
        m_Written = false;
        m_Dirty = true;
    }
    if (parent && parent->m_Version != m_ParentVersion) m_Dirty = true;
    if (!m_Dirty) return false;
    m_Dirty = false;

    const UiRect before = m_Rect;
    bool moved = false;
    if (parent) {
        m_ParentVersion = parent->m_Version;
        m_ParentRect = parent->m_Rect;
        m_HasParentRect = true;
        const Vector2 psize = m_ParentRect.Size();
        const Vector2 span = (m_AnchorMax - m_AnchorMin) * psize;
        const Vector2 size = span + m_SizeDelta;
        // The pivot sits at the local origin: size (100, 40) with pivot (0.5, 0) gives (-50, 0) to
        // (50, 40).
        m_Rect.min = -m_Pivot * size;
        m_Rect.max = (Vector2(1, 1) - m_Pivot) * size;
        const Vector2 p = AnchorReference(m_ParentRect) + m_AnchoredPosition;
        Transform& t = GetTransform();
        Vector3 local = t.LocalPosition();
        if (local.x != p.x || local.y != p.y || !m_Written) {
            moved = local.x != p.x || local.y != p.y;
            local.x = p.x;
            local.y = p.y;
            t.SetLocalPosition(local);
        }
        m_WrittenLocal = p;
        m_Written = true;
    } else {
        // Without a parent rectangle the size is m_SizeDelta alone. The Transform is left where it
        // is, and clearing m_Written stops its moves from being adopted.
        m_HasParentRect = false;
        m_Written = false;
        m_Rect.min = -m_Pivot * m_SizeDelta;
        m_Rect.max = (Vector2(1, 1) - m_Pivot) * m_SizeDelta;
    }
    if (moved || !(before == m_Rect)) {
        ++m_Version;
        return true;
    }
    return false;
}

// Returns early on unchanged values, so repeated calls cause no new layout.
void RectTransform::SetRootRect(const Vector2& size, const Vector2& pivot) {
    if (m_SizeDelta == size && m_Pivot == pivot && m_AnchorMin == Vector2(0, 0) &&
        m_AnchorMax == Vector2(0, 0))
        return;
    m_SizeDelta = size;
    m_Pivot = pivot;
    m_AnchorMin = m_AnchorMax = {0, 0};
    m_Dirty = true;
}

const UiRect& RectTransform::Rect() {
    EnsureLayout();
    return m_Rect;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    // Rect() goes before the matrix is read, because layout may move the Transform.
    const UiRect& r = Rect();
    const Matrix4 m = GetTransform().LocalToWorldMatrix();
    const Vector2 c[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    for (int i = 0; i < 4; ++i)
        out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0, 1));
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) {
    EnsureLayout();
    const Matrix4 inv = glm::inverse(GetTransform().LocalToWorldMatrix());
    // The screen point is the line (x, y, t); find where it meets our z = 0.
    const Vector4 p = inv * Vector4(screen.x, screen.y, 0, 1);
    const Vector4 d = inv * Vector4(0, 0, 1, 0);
    // The line runs along the plane: it counts as a hit only when it lies within 1e-4 of z = 0,
    // and otherwise `local` is left untouched.
    if (std::fabs(d.z) < 1e-8f) {
        if (std::fabs(p.z) > 1e-4f) return false;
        local = {p.x, p.y};
        return true;
    }
    const float t = -p.z / d.z;
    local = {p.x + d.x * t, p.y + d.y * t};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace engine
