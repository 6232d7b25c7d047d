/*
 * Turns a sprite into one alpha-blended quad per drawn frame: world size first, then uv corners,
 * orientation and sort depth, and finally the draw list. Nothing is appended without a viewing
 * renderer, a sprite or a non-zero size.
 */
#include "platform/render/sprite_renderer.h"

#include <utility>

#include "platform/core/transform.h"
#include "platform/render/fx_geometry.h"
#include "platform/render/renderer.h"

namespace engine {

Vector2 SpriteRenderer::WorldSize() const {
    const Sprite* sprite = m_Sprite.Get();
    if (!sprite) return {0, 0};
    float ppu = sprite->PixelsPerUnit() > 0 ? sprite->PixelsPerUnit() : 100.0f;
    Vector3 scale = GetTransform().LossyScale();
    Vector2 pixels = sprite->Size();
    return {pixels.x / ppu * scale.x, pixels.y / ppu * scale.y};
}

void SpriteRenderer::DrawFrame() {
    Renderer* renderer = ViewingRenderer();
    if (!renderer || !m_Sprite.Get()) return;
    const FrameView& view = renderer->View();
    Vector2 size = WorldSize();
    if (size.x == 0 || size.y == 0) return;

    FxTexture texture = ResolveFxTexture(*renderer, m_Sprite, false);
    // Swapping uv coordinates mirrors the picture while the quad's corners stay where they are.
    if (m_FlipX) std::swap(texture.uv0.x, texture.uv1.x);
    if (m_FlipY) std::swap(texture.uv0.y, texture.uv1.y);

    const Transform& t = GetTransform();
    const Vector3 centre = t.Position();
    const Quaternion facing = m_Billboard ? view.rotation : t.Rotation();
    const Vector3 r = facing * math::kRight * (size.x * 0.5f);
    const Vector3 u = facing * math::kUp * (size.y * 0.5f);

    DrawList& list = renderer->Draws();
    // With a view depth of 50, order 1 sorts at -99950, which comes after an order 0 sprite at
    // depth 2 when drawing back to front.
    float depth = ViewDepth(view, centre) - float(m_SortingOrder) * kSortingOrderStep;
    list.Begin(WorldTransparentKey(texture, BlendMode::Alpha), depth);
    list.Quad(centre - r - u, centre + r - u, centre + r + u, centre - r + u, texture.uv0,
              texture.uv1, PackColor(m_Color));
}

}  // namespace engine
