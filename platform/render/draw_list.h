#pragma once
// DrawList: the frame's textured, coloured triangles that are not meshes:
// sprites, particles, trails and lines in the world, world-space interface
// canvases, and screen-space canvases. Producers append during the Render
// phase in hooks ordered before the renderer's (order < 0); the renderer
// draws the list in its own Render hook (order 0) and clears it, keeping
// every buffer's capacity, so a steady frame allocates nothing.
//
// Consecutive appends with the same key extend one batch: a producer that
// wants few draws keeps its quads of one texture together.
//
// What would draw nothing is left out as it comes: a quad, or a triangle,
// whose every corner has alpha 0 (every shader multiplies by the vertex
// alpha, and the blend then adds nothing). A full-screen panel faded out
// costs no pixels.
//
// Spaces:
//   WorldTransparent  world units; drawn after opaque meshes, batches sorted
//                     back to front by `depth` (camera distance, set by the
//                     producer; equal depths keep their order)
//   WorldInterface    world units; drawn after the transparent world, in order
//   ScreenInterface   screen pixels, origin bottom-left (the input convention),
//                     z ignored; drawn last (before the full-screen effect
//                     pass) in ascending `order` (canvas sort order), then in
//                     the order appended

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace engine {

enum class DrawSpace : uint8_t { WorldTransparent, WorldInterface, ScreenInterface };
enum class BlendMode : uint8_t { Alpha, Additive };
// Sprite: colour * texture. Text: colour with alpha * texture's red channel
// (glyph atlases are one-channel).
enum class DrawShader : uint8_t { Sprite, Text };

// Colour packed as RGBA8 (r in the lowest byte), straight alpha.
inline uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

struct DrawVertex {
    Vector3 position;
    Vector2 uv;  // (0,0) is the texture's bottom-left
    uint32_t color = 0xffffffffu;
};

struct DrawKey {
    DrawSpace space = DrawSpace::WorldTransparent;
    DrawShader shader = DrawShader::Sprite;
    BlendMode blend = BlendMode::Alpha;
    TextureId texture;  // none: plain white
    int32_t order = 0;  // ScreenInterface: canvas sort order
    bool operator==(const DrawKey&) const = default;
};

struct DrawBatch {
    DrawKey key;
    float depth = 0;  // WorldTransparent: distance from the camera
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
  public:
    // Starts or continues a batch. `depth` only matters for WorldTransparent;
    // a new depth starts a new batch so sorting can place it.
    void Begin(const DrawKey& key, float depth = 0) {
        if (!m_Batches.empty()) {
            DrawBatch& last = m_Batches.back();
            if (last.key == key && last.depth == depth &&
                last.firstIndex + last.indexCount == m_Indices.size())
                return;
        }
        DrawBatch b;
        b.key = key;
        b.depth = depth;
        b.firstIndex = static_cast<uint32_t>(m_Indices.size());
        m_Batches.push_back(b);
    }

    // Appends a quad to the current batch (before any Begin, to a batch of
    // the default key): corners in order bottom-left, bottom-right,
    // top-right, top-left, with uv rectangle (u0,v0)-(u1,v1).
    void Quad(const Vector3& bl, const Vector3& br, const Vector3& tr, const Vector3& tl,
              const Vector2& uv0, const Vector2& uv1, uint32_t color) {
        EnsureBatch();
        if (Invisible(color)) {
            m_Skipped += 2;
            return;
        }
        uint32_t base = static_cast<uint32_t>(m_Vertices.size());
        m_Vertices.push_back({bl, {uv0.x, uv0.y}, color});
        m_Vertices.push_back({br, {uv1.x, uv0.y}, color});
        m_Vertices.push_back({tr, {uv1.x, uv1.y}, color});
        m_Vertices.push_back({tl, {uv0.x, uv1.y}, color});
        const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        m_Indices.insert(m_Indices.end(), idx, idx + 6);
        Grow(6);
    }

    // Appends vertices and triangles (indices relative to the first vertex
    // appended here) to the current batch.
    void Triangles(const DrawVertex* vertices, uint32_t vertexCount, const uint32_t* indices,
                   uint32_t indexCount) {
        EnsureBatch();
        uint32_t base = static_cast<uint32_t>(m_Vertices.size());
        m_Vertices.insert(m_Vertices.end(), vertices, vertices + vertexCount);
        // One resize and a plain loop rather than a push_back per index:
        // interface canvases append hundreds.
        const size_t at = m_Indices.size();
        m_Indices.resize(at + indexCount);
        uint32_t* out = m_Indices.data() + at;
        uint32_t kept = 0;
        for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (Invisible(vertices[a].color) && Invisible(vertices[b].color) &&
                Invisible(vertices[c].color))
                continue;
            out[kept++] = base + a;
            out[kept++] = base + b;
            out[kept++] = base + c;
        }
        m_Indices.resize(at + kept);
        m_Skipped += indexCount / 3 - kept / 3;
        Grow(kept);
    }

    const std::vector<DrawVertex>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }
    const std::vector<DrawBatch>& Batches() const { return m_Batches; }
    std::vector<DrawBatch>& MutableBatches() { return m_Batches; }
    bool Empty() const { return m_Batches.empty(); }
    // Triangles left out as invisible since the last Clear (quads count two).
    uint32_t Skipped() const { return m_Skipped; }

    // Keeps capacity.
    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
        m_Batches.clear();
        m_Skipped = 0;
    }

  private:
    static bool Invisible(uint32_t color) { return (color >> 24) == 0; }
    // Before the indices are appended, so that the batch starts at them.
    void EnsureBatch() {
        if (m_Batches.empty()) Begin(DrawKey{});
    }
    void Grow(uint32_t indexCount) { m_Batches.back().indexCount += indexCount; }

    std::vector<DrawVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<DrawBatch> m_Batches;
    uint32_t m_Skipped = 0;
};

}  // namespace engine
