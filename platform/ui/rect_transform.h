#pragma once
// RectTransform: the interface rectangle of an object, beside its Transform.
//
// Anchors (min, max) are fractions of the parent's rectangle; the anchored
// position places the pivot relative to the point the anchors and pivot pick
// in the parent; the size delta is what the rectangle adds to the distance
// between its anchors (so with equal anchors it is simply the size).
//
// Layout writes the object's Transform local position (x, y; z is left to
// the author), so children, tweens of the Transform and world-space canvases
// all see the laid-out placement. It is recomputed only when something
// changed: this rectangle's own values, its parent's rectangle (a version
// counter) or its parent. When code moves the Transform directly (a tween of
// the world position), the anchored position follows it on the next read.
//
// A rectangle without a parent rectangle (a canvas root) keeps its
// Transform: its rectangle is the size delta around the pivot.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {

class ComponentRegistry;
class GameObject;

struct UiRect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Component {
  public:
    RectTransform();
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    RectTransform(const RectTransform&) = delete;

    const Vector2& AnchorMin() const { return m_AnchorMin; }
    const Vector2& AnchorMax() const { return m_AnchorMax; }
    const Vector2& Pivot() const { return m_Pivot; }
    const Vector2& SizeDelta() const { return m_SizeDelta; }
    // Follows a Transform moved by code since the last layout.
    Vector2 AnchoredPosition();
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    // Anchors at 0 and 1, no size delta, centred: fills the parent.
    void Stretch();

    // The rectangle in its own local space (the pivot at the origin), laid
    // out now if anything changed.
    const UiRect& Rect();
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]);
    // Screen point (pixels, z ignored) to this rectangle's local plane; false
    // when the rectangle is edge-on to the screen.
    bool ScreenToLocal(const Vector2& screen, Vector2& local);

    // Brings the layout up to date (the canvas calls this every frame; cheap
    // when nothing changed). True when the rectangle or placement changed.
    bool EnsureLayout();
    // The same when the caller has just laid out the parent rectangle (null:
    // the parent object has none): the canvas's walk down the tree.
    bool LayoutWithin(RectTransform* parent);
    // Laid out within this parent rectangle, which has not changed since,
    // and nothing set since (a Transform moved by code is the caller's to
    // know: the canvas compares its change count).
    bool IsLaidOutWithin(const RectTransform* parent) const {
        if (m_Dirty) return false;
        if (!parent) return m_ParentId == ObjectId{};
        return parent->Id() == m_ParentId && parent->m_Version == m_ParentVersion;
    }
    // The rectangle of an object, or null (without a dynamic cast: the walk
    // over the tree runs every frame).
    static RectTransform* Of(const GameObject& object);
    // Increases whenever the rectangle's size or placement is recomputed.
    uint32_t Version() const { return m_Version; }
    // Set by a canvas root each frame: its rectangle is the screen's.
    void SetRootRect(const Vector2& size, const Vector2& pivot);

  private:
    friend void RegisterUiComponents(ComponentRegistry&);
    RectTransform* ParentRect() const;
    void AdoptMovedTransform();
    Vector2 AnchorReference(const UiRect& parent) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0, 0};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_Pivot{0.5f, 0.5f};

    UiRect m_Rect;
    UiRect m_ParentRect;
    Vector2 m_WrittenLocal{0, 0};
    ObjectId m_ParentId;
    uint32_t m_ParentVersion = 0;
    uint32_t m_Version = 1;
    bool m_Dirty = true;
    bool m_HasParentRect = false;
    bool m_Written = false;
};

}  // namespace engine
