#pragma once
// Canvas: the root of an interface tree.
//
// Screen-space canvases cover the screen in screen pixels (origin
// bottom-left) and are drawn last, in ascending sort order. Their scaler
// turns a reference resolution (1080x1920 by default) into the canvas
// size: the scale factor matches the screen's width, its height, or a blend
// (0 = width, 1 = height, in between on a logarithmic scale), so a layout
// made for the reference phone keeps its proportions on any other. Set to
// expand, it takes the smaller of the two, so the whole reference rectangle
// fits on any screen: the same as matching the width on a phone held
// upright, and no overlapping when it is turned sideways or the window is
// wide. With a constant pixel size, the scale factor is set directly.
//
// World-space canvases are placed by their own Transform and RectTransform
// (labels and indicators above characters) and drawn after the transparent
// world.
//
// Each frame the canvas lays out its tree, collects the enabled graphics in
// drawing order (depth first, parent before children, siblings in order: the
// last drawn is on top) and appends them to the draw list. Vertices are
// rebuilt only for graphics that changed; consecutive graphics of one
// texture share a batch, and a graphic may join an earlier batch of its
// texture when nothing drawn in between overlaps it.
//
// The walk keeps what it found at each place in the tree: the object, its
// rectangle and graphic (by handle) and its world matrix with the change
// count it was made from. A frame where nothing moved finds the same
// objects in the same places and recomputes no matrix; a moved object
// recomputes its own and its descendants'. Rectangles and graphics are
// looked up again only after one was made somewhere (see ui_changes.h).
//
// A canvas below another canvas is drawn as part of the outer one.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_range.h"
#include "platform/core/ref.h"
#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class ComponentRegistry;

enum class CanvasRenderMode : int { ScreenSpaceOverlay = 0, WorldSpace = 1 };
enum class CanvasScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class CanvasScreenMatch : int { MatchWidthOrHeight = 0, Expand = 1 };
ENGINE_ENUM_RANGE(CanvasScreenMatch, CanvasScreenMatch::MatchWidthOrHeight,
                  CanvasScreenMatch::Expand);

class Canvas final : public Component {
  public:
    Canvas();
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Canvas(const Canvas&) = delete;
    ~Canvas() override;

    CanvasRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode) { m_RenderMode = mode; }
    bool IsScreenSpace() const { return m_RenderMode == CanvasRenderMode::ScreenSpaceOverlay; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    CanvasScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_ScaleMode = mode; }
    const Vector2& ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vector2& r) { m_ReferenceResolution = r; }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { m_MatchWidthOrHeight = m; }
    CanvasScreenMatch ScreenMatch() const { return m_ScreenMatch; }
    void SetScreenMatch(CanvasScreenMatch m) { m_ScreenMatch = m; }
    // Screen pixels per canvas unit (1 for a world canvas), as of the last layout.
    float ScaleFactor() const { return m_AppliedScale; }
    void SetConstantScaleFactor(float s) { m_ScaleFactor = s; }

    // The scale factor for a screen size with this canvas's settings.
    float ComputeScaleFactor(const Vector2& screen) const;
    // Not below another canvas. Kept until this canvas or one above it is
    // re-parented, or a canvas is made or destroyed anywhere.
    bool IsRoot() const;

    // Lays the tree out for the screen size (screen canvases cover it) and
    // collects the graphics to draw. The interface system calls this every
    // frame before pointer events and again before drawing.
    void UpdateLayout(const Vector2& screen);
    // Graphics in drawing order as of the last layout (valid within the
    // frame), and their ids (safe at any time: a graphic destroyed since
    // resolves to null).
    const std::vector<Graphic*>& DrawOrder() const { return m_Order; }
    const std::vector<ObjectId>& DrawOrderIds() const { return m_OrderIds; }
    // Refreshes changed graphics and appends the batches.
    void Draw(DrawList& draws);
    size_t BatchCount() const { return m_BatchCount; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterUiComponents(ComponentRegistry&);
    struct Segment {
        DrawKey key;
        UiRect bounds;
        UiMesh mesh;
        // What its graphics have room for: the room the batch keeps.
        size_t vertexRoom = 0, indexRoom = 0;
    };
    // One object of the tree as found by the last walk, by its place in
    // the walk's order.
    struct Node {
        ObjectId transform;
        Ref<RectTransform> rect;
        Ref<Graphic> graphic;
        uint32_t changeCount = 0;
        Matrix4 world{1.0f};
    };
    // The node for `t` at the walk's next place, looked at afresh when the
    // place held another object or components were made since. True when
    // it was (its matrix is then stale).
    bool Visit(Transform& t, bool recheck, size_t& index);
    void Resolve(Node& node, Transform& t);
    // Below the node at `parent` (by index: the list may grow on the way).
    void Collect(Transform& t, size_t parent, RectTransform* parentRect, bool parentMoved,
                 bool recheck);
    void Gather(Node& node, bool moved);
    void ForgetNodes();
    void Rebatch();

    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution{1080, 1920};
    float m_MatchWidthOrHeight = 0;
    CanvasScreenMatch m_ScreenMatch = CanvasScreenMatch::MatchWidthOrHeight;
    float m_ScaleFactor = 1;  // constant pixel size

    float m_AppliedScale = 1;
    Ref<RectTransform> m_Rect;
    std::vector<Node> m_Nodes;
    size_t m_NodeCount = 0;
    uint32_t m_ComponentsSeen = 0;
    // What IsRoot found, and the ancestors and canvas count it found it for.
    mutable std::vector<Transform*> m_Ancestors;
    mutable uint32_t m_CanvasesSeen = 0;
    mutable bool m_RootKnown = false;
    mutable bool m_Root = true;
    std::vector<Graphic*> m_Order;
    std::vector<ObjectId> m_OrderIds;
    std::vector<ObjectId> m_DrawnOrder;
    std::vector<Segment> m_Segments;
    size_t m_SegmentCount = 0;
    size_t m_BatchCount = 0;
};

}  // namespace engine
