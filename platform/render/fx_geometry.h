#pragma once
// The camera-facing geometry that sprites, lines, trails and particles share:
// where a batch sorts, which texture and uvs an effect draws with, and the
// strip (ribbon) that lines and trails are made of.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

// An enumeration value past the last named one (hand-edited data) is
// reported, naming the component, its object and the field, and replaced.
template <typename E>
void CheckEnumField(const char* type, const std::string& object, const char* field, E& value,
                    E last, E fallback) {
    const long long v = static_cast<long long>(value);
    if (v >= 0 && v <= static_cast<long long>(last)) return;
    Log::Error("{} on '{}': {} {} is not a known value (0 to {}); using {}", type, object, field, v,
               static_cast<long long>(last), static_cast<long long>(fallback));
    value = fallback;
}

// Sort distance of a transparent batch around a world point: farther draws first.
inline float ViewDepth(const FrameView& view, const Vector3& worldPoint) {
    return math::Distance(view.position, worldPoint);
}

// What an effect samples. Without a sprite, lines, trails and sprites draw
// plain colour; particles draw a soft round dot (a one-channel mask, drawn
// with the text shader: colour with alpha times the mask).
struct FxTexture {
    TextureId id;
    Vector2 uv0{0, 0};
    Vector2 uv1{1, 1};
    DrawShader shader = DrawShader::Sprite;
};
FxTexture ResolveFxTexture(Renderer& renderer, const AssetRef<Sprite>& sprite, bool softDot);

// The soft dot, made once per renderer.
TextureId SoftDotTexture(Renderer& renderer);

inline DrawKey WorldTransparentKey(const FxTexture& texture, BlendMode blend) {
    DrawKey key;
    key.space = DrawSpace::WorldTransparent;
    key.shader = texture.shader;
    key.blend = blend;
    key.texture = texture.id;
    return key;
}

// A strip through points that turns its face to the camera: each point
// becomes two vertices, half its width either side, across the strip's
// direction and the line of sight. Texture u runs along the length (0 at the
// first point, 1 at the last), v across (0 on one edge, 1 on the other).
// Its buffers are kept between frames, so a steady strip allocates nothing.
class RibbonBuilder {
  public:
    void Clear() { m_Points.clear(); }
    void Add(const Vector3& position, float width, uint32_t color) {
        m_Points.push_back({position, width, color});
    }
    size_t Count() const { return m_Points.size(); }
    void Reserve(size_t points);
    // Centre of the points' bounds (for the batch's sort distance).
    Vector3 Centre() const;

    // Appends the strip to the list's current batch (nothing for fewer than
    // two points).
    void Append(DrawList& list, const Vector3& viewPosition, const FxTexture& texture);

  private:
    struct Point {
        Vector3 position;
        float width;
        uint32_t color;
    };
    std::vector<Point> m_Points;
    std::vector<DrawVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

}  // namespace engine
