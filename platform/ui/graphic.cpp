/*
 * Turns a graphic's values and rectangle into world-space triangles, finds the graphic an object
 * carries, and tests screen points against it. Setters only mark the geometry stale; the next
 * Refresh has the derived type's Build make local triangles, then places them by the frame matrix.
 * A new frame matrix must be set before Refresh for a move to show, and Raycast uses that same
 * matrix. One list of graphic types serves all objects: OnCreate fills it and Of searches it.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_changes.h"

namespace engine {

namespace {
// Every concrete graphic type seen so far (a handful).
std::vector<const ComponentType*>& GraphicTypes() {
    static std::vector<const ComponentType*> types;
    return types;
}
}  // namespace

void Graphic::OnCreate() {
    auto& types = GraphicTypes();
    if (std::find(types.begin(), types.end(), &Type()) == types.end()) {
        types.push_back(&Type());
        // Objects looked at before now may carry a graphic of this type.
        ui_changes::ComponentMade();
    }
}

// Compares exact type pointers, so a derived graphic is found only after a component of its own
// type has run Graphic::OnCreate. The first match in component order wins.
Graphic* Graphic::Of(const GameObject& object) {
    const auto& types = GraphicTypes();
    for (const auto& c : object.Components())
        for (const ComponentType* t : types)
            if (&c->Type() == t) return static_cast<Graphic*>(c.get());
    return nullptr;
}

bool Graphic::Raycast(const Vector2& screen) {
    const UiRect& r = Rect().Rect();
    // Cheap rejection by the rectangle's screen bounds first.
    const Matrix4& m = m_FrameMatrix;
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    const Vector2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    for (const Vector2& c : corners) {
        const Vector4 p = m * Vector4(c.x, c.y, 0, 1);
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    if (screen.x < lo.x || screen.x > hi.x || screen.y < lo.y || screen.y > hi.y) return false;
    // The screen point is the line (x, y, t); find where it meets our z = 0.
    const Matrix4 inv = glm::inverse(m);
    const Vector4 p = inv * Vector4(screen.x, screen.y, 0, 1);
    const Vector4 d = inv * Vector4(0, 0, 1, 0);
    Vector2 local{p.x, p.y};
    // With p.z = 6 and d.z = -2 the line meets the plane at t = 3. If it runs along the plane
    // there is no single crossing, and p is used as it stands.
    if (std::fabs(d.z) > 1e-8f) {
        const float t = -p.z / d.z;
        local = {p.x + d.x * t, p.y + d.y * t};
    }
    return HitTest(local);
}

void UiMesh::Quad(const Vector2& p0, const Vector2& p1, const Vector2& uv0, const Vector2& uv1,
                  uint32_t color) {
    const uint32_t a = Vertex(p0, uv0, color);
    Vertex({p1.x, p0.y}, {uv1.x, uv0.y}, color);
    Vertex(p1, uv1, color);
    Vertex({p0.x, p1.y}, {uv0.x, uv1.y}, color);
    // The four vertices were appended in a row, so a + 1 to a + 3 name the others. Both triangles
    // share the diagonal from p0 to p1 and wind the same way.
    Triangle(a, a + 1, a + 2);
    Triangle(a, a + 2, a + 3);
}

uint32_t UiMesh::Vertex(const Vector2& p, const Vector2& uv, uint32_t color) {
    vertices.push_back({{p.x, p.y, 0}, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Asking for 9 vertices with room for 8 reserves 32: bit_ceil gives 16, then doubled. Reserve(0,
// 0) still secures 8 vertices and 24 indices.
void UiMesh::Reserve(size_t vertexCount, size_t indexCount) {
    // Twice the next power of two: sizes that creep up a little at a time
    // reach their steady room in one step.
    if (vertices.capacity() < vertexCount || vertices.capacity() < 8)
        vertices.reserve(std::max<size_t>(std::bit_ceil(vertexCount) * 2, 8));
    if (indices.capacity() < indexCount || indices.capacity() < 24)
        indices.reserve(std::max<size_t>(std::bit_ceil(indexCount) * 2, 24));
}

Graphic::Graphic() {
    ui_changes::ComponentMade();
}

void Graphic::SetColor(const Color& c) {
    if (c == m_Color) return;
    m_Color = c;
    m_Dirty = true;
}

void Graphic::SetAlpha(float a) {
    Color c = m_Color;
    c.a = a;
    SetColor(c);
}

void Graphic::SetTint(const Color& c) {
    if (c == m_Tint) return;
    m_Tint = c;
    m_Dirty = true;
}

uint32_t Graphic::PackedColor() const {
    return PackColor(
        {m_Color.r * m_Tint.r, m_Color.g * m_Tint.g, m_Color.b * m_Tint.b, m_Color.a * m_Tint.a});
}

// The reference is cached and looked up again when it no longer resolves. An object without a
// RectTransform is given one, so even this const call can change the object.
RectTransform& Graphic::Rect() const {
    RectTransform* r = m_RectRef.Get();
    if (!r) {
        r = GetGameObject().GetComponent<RectTransform>();
        if (!r) r = GetGameObject().AddComponent<RectTransform>();
        m_RectRef = r;
    }
    return *r;
}

Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the root, so a later, outer canvas replaces an inner one.
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::Refresh(float canvasScale) {
    RectTransform& rt = Rect();
    const bool rebuild = m_Dirty || rt.Version() != m_RectVersion || canvasScale != m_CanvasScale;
    if (!rebuild && !m_FrameMoved) return false;
    m_FrameMoved = false;
    const Matrix4& world = m_FrameMatrix;
    // The frame matrix may have been set to the value already used; the placed vertices then still
    // hold.
    if (!rebuild && world == m_Matrix) return false;
    if (rebuild) {
        // Cleared before Build, so a SetDirty made while building survives to the next refresh.
        m_Dirty = false;
        m_RectVersion = rt.Version();
        m_CanvasScale = canvasScale;
        m_Local.Reserve(0, 0);
        m_Local.Clear();
        Build(rt.Rect(), canvasScale, m_Local);
        m_World.Reserve(m_Local.vertices.size(), m_Local.indices.size());
        m_World.indices.assign(m_Local.indices.begin(), m_Local.indices.end());
        m_World.vertices.resize(m_Local.vertices.size());
    }
    m_Matrix = world;

    constexpr float kBig = std::numeric_limits<float>::max();
    // Starts inside out so the first vertex sets both ends; a graphic that built no vertices keeps
    // min above max.
    m_Bounds = {{kBig, kBig}, {-kBig, -kBig}};
    for (size_t i = 0; i < m_Local.vertices.size(); ++i) {
        DrawVertex v = m_Local.vertices[i];
        const Vector4 p = world * Vector4(v.position.x, v.position.y, 0, 1);
        v.position = {p.x, p.y, p.z};
        m_Bounds.min = glm::min(m_Bounds.min, Vector2(p.x, p.y));
        m_Bounds.max = glm::max(m_Bounds.max, Vector2(p.x, p.y));
        m_World.vertices[i] = v;
    }
    return true;
}

}  // namespace engine
