#pragma once
// Graphic: the drawn part of an interface object (Image, Text). It keeps its
// geometry twice: as built in its rectangle's space, remade only when its
// values, its rectangle or the canvas scale changed, and placed in world
// space (screen pixels on a screen canvas), redone from the kept geometry
// when only its placement changed (a world canvas above a running enemy).
// The canvas batches them.
//
// Colour is the authored colour; the tint is what a button or slider lays
// over it for its pressed and disabled states (multiplied in), so code that
// recolours an image and a button that tints it don't fight.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class ComponentRegistry;
class Canvas;
class GameObject;

// What a graphic fills in: triangles in its rectangle's local space, with
// the colour already applied. The canvas moves them into world space.
class UiMesh {
  public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void Quad(const Vector2& p0, const Vector2& p1, const Vector2& uv0, const Vector2& uv1,
              uint32_t color);
    // A triangle fan around vertex `first` (already added) over the vertices after it.
    uint32_t Vertex(const Vector2& p, const Vector2& uv, uint32_t color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Room for at least this many without growing again soon: a dial whose
    // fill passes a corner, or a counter that gains a digit, should not
    // allocate on the frame it happens.
    void Reserve(size_t vertexCount, size_t indexCount);

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
};

class Graphic : public Component {
  public:
    Graphic();
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Graphic(const Graphic&) = delete;

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& c);
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float a);
    const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& c);
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }

    RectTransform& Rect() const;
    // The canvas this graphic is drawn by (the outermost one above it), or null.
    Canvas* GetCanvas() const;

    // The vertices need building again (values changed).
    void SetDirty() { m_Dirty = true; }

    // Called by the canvas after layout: rebuilds the geometry when the
    // rectangle or the values changed, and places it again when the frame
    // matrix changed too. True when the world-space vertices changed.
    bool Refresh(float canvasScale);
    const std::vector<DrawVertex>& Vertices() const { return m_World.vertices; }
    const std::vector<uint32_t>& Indices() const { return m_World.indices; }
    // Screen-space bounds of the vertices (for batching).
    const UiRect& Bounds() const { return m_Bounds; }

    virtual TextureId Texture() const { return {}; }
    virtual DrawShader Shader() const { return DrawShader::Sprite; }
    // Whether a point in the rectangle's local space takes the pointer.
    virtual bool HitTest(const Vector2& local) { return Rect().Rect().Contains(local); }

    // The world matrix the canvas found for this frame, and a hit test of a
    // screen point against the rectangle placed by it. The canvas sets it
    // only when it changed; the next refresh compares it with the matrix the
    // vertices were placed by.
    void SetFrameMatrix(const Matrix4& m) {
        m_FrameMatrix = m;
        m_FrameMoved = true;
    }
    const Matrix4& FrameMatrix() const { return m_FrameMatrix; }
    bool Raycast(const Vector2& screen);

    // The graphic of an object, or null (without a dynamic cast: the canvas
    // looks every frame). Graphic types make themselves known when their
    // first component is created, so derived types must call OnCreate of
    // their base when they override it.
    static Graphic* Of(const GameObject& object);

    void OnCreate() override;
    void OnEnable() override { m_Dirty = true; }

  protected:
    // Fills `out` in local space. `canvasScale`: screen pixels per unit on a
    // screen canvas (1 on a world canvas), for texts that bake glyphs at
    // the size they are shown.
    virtual void Build(const UiRect& rect, float canvasScale, UiMesh& out) = 0;
    uint32_t PackedColor() const;

  private:
    friend void RegisterUiComponents(ComponentRegistry&);

  protected:
    Color m_Color{1, 1, 1, 1};
    bool m_RaycastTarget = true;

  private:
    Color m_Tint{1, 1, 1, 1};
    mutable Ref<RectTransform> m_RectRef;
    UiMesh m_Local;
    UiMesh m_World;
    UiRect m_Bounds;
    Matrix4 m_Matrix{0.0f};
    Matrix4 m_FrameMatrix{1.0f};
    uint32_t m_RectVersion = 0;
    float m_CanvasScale = 0;
    bool m_Dirty = true;
    bool m_FrameMoved = true;
};

}  // namespace engine
