#include "platform/render/fx_geometry.h"

#include <cmath>

namespace engine {

namespace {

constexpr int kDotSize = 32;

}  // namespace

TextureId SoftDotTexture(Renderer& renderer) {
    // One dot for the renderer alive now, made again in the next one, or
    // when its texture was destroyed (the id then names nothing).
    static uint64_t s_Owner = 0;
    static TextureId s_Id;
    TextureStore& store = renderer.Textures();
    if (s_Owner == renderer.Id() && store.Info(s_Id).width == kDotSize) return s_Id;
    uint8_t pixels[kDotSize * kDotSize];
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            float dx = (x + 0.5f) / kDotSize * 2 - 1;
            float dy = (y + 0.5f) / kDotSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Solid in the middle, fading to nothing at the rim: reads as a
            // round spark at small sizes and a soft puff at large ones.
            float t = math::Clamp01((1.0f - r) / 0.6f);
            float v = t * t * (3 - 2 * t);
            pixels[y * kDotSize + x] = static_cast<uint8_t>(v * 255.0f + 0.5f);
        }
    }
    s_Id = store.Create(kDotSize, kDotSize, TextureFormat::R8, pixels, true);
    s_Owner = renderer.Id();
    return s_Id;
}

FxTexture ResolveFxTexture(Renderer& renderer, const AssetRef<Sprite>& sprite, bool softDot) {
    FxTexture t;
    if (const Sprite* s = sprite.Get()) {
        t.id = s->Texture();
        if (t.id) s->UvRect(t.uv0, t.uv1);
    } else if (softDot) {
        t.id = SoftDotTexture(renderer);
        t.shader = DrawShader::Text;
    }
    return t;
}

void RibbonBuilder::Reserve(size_t points) {
    m_Points.reserve(points);
    m_Vertices.reserve(points * 2);
    m_Indices.reserve(points > 1 ? (points - 1) * 6 : 0);
}

Vector3 RibbonBuilder::Centre() const {
    if (m_Points.empty()) return {0, 0, 0};
    Vector3 lo = m_Points[0].position, hi = lo;
    for (const Point& p : m_Points) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    return (lo + hi) * 0.5f;
}

void RibbonBuilder::Append(DrawList& list, const Vector3& viewPosition, const FxTexture& texture) {
    const size_t n = m_Points.size();
    if (n < 2) return;

    float total = 0;
    for (size_t i = 1; i < n; ++i)
        total += math::Distance(m_Points[i - 1].position, m_Points[i].position);

    m_Vertices.resize(n * 2);
    m_Indices.resize((n - 1) * 6);
    Vector3 lastTangent{0, 0, 0};
    Vector3 lastSide{0, 1, 0};
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = m_Points[i];
        if (i > 0) along += math::Distance(m_Points[i - 1].position, p.position);
        // The direction through the point, from its neighbours; a repeated
        // point keeps the direction (and side) found before it.
        const Vector3& before = m_Points[i > 0 ? i - 1 : 0].position;
        const Vector3& after = m_Points[i + 1 < n ? i + 1 : n - 1].position;
        Vector3 tangent = math::Normalized(after - before);
        if (tangent == Vector3{0, 0, 0}) tangent = lastTangent;
        Vector3 toEye = math::Normalized(viewPosition - p.position);
        Vector3 side = math::Normalized(glm::cross(tangent, toEye));
        if (side == Vector3{0, 0, 0}) side = lastSide;  // seen end-on
        lastTangent = tangent;
        lastSide = side;

        Vector3 half = side * (p.width * 0.5f);
        float f = total > 0 ? along / total : float(i) / float(n - 1);
        float u = math::LerpUnclamped(texture.uv0.x, texture.uv1.x, f);
        m_Vertices[i * 2] = {p.position - half, {u, texture.uv0.y}, p.color};
        m_Vertices[i * 2 + 1] = {p.position + half, {u, texture.uv1.y}, p.color};
    }
    // Counter-clockwise as seen from the eye: with the side computed as
    // tangent x toEye, the "+half" edge is on the viewer's left of travel.
    for (size_t i = 0; i + 1 < n; ++i) {
        uint32_t a = uint32_t(i * 2), b = a + 1, c = a + 2, d = a + 3;
        uint32_t* out = &m_Indices[i * 6];
        out[0] = a;
        out[1] = c;
        out[2] = d;
        out[3] = a;
        out[4] = d;
        out[5] = b;
    }
    list.Triangles(m_Vertices.data(), uint32_t(m_Vertices.size()), m_Indices.data(),
                   uint32_t(m_Indices.size()));
}

}  // namespace engine
