/*
 * Resolves a sprite's texture path to an id in the current renderer and derives pixel size and uv
 * coordinates from it. Size and UvRect go through Texture(), which reloads when the renderer's id
 * differs from the remembered one.
 */
#include "platform/render/sprite.h"

#include "platform/assets/asset_database.h"
#include "platform/render/renderer.h"

namespace engine {

TextureId Sprite::Texture() const {
    // Sprites outlive renderers (tests and sessions make several): an id
    // from another renderer's store names nothing, or another texture, here.
    Renderer* r = Renderer::Current();
    if (!r) return {};
    if (m_LoadedIn != r->Id()) {
        m_LoadedIn = r->Id();
        // A failed load is remembered too, so a missing file is not requested again until the
        // renderer changes.
        m_Id = m_Texture.empty() ? TextureId{} : r->Textures().Load(m_Texture);
    }
    return m_Id;
}

Vector2 Sprite::Size() const {
    if (m_Rect.z > 0 && m_Rect.w > 0) return {m_Rect.z, m_Rect.w};
    Renderer* r = Renderer::Current();
    TextureId id = Texture();
    if (!r || !id) return {0, 0};
    TextureInfo info = r->Textures().Info(id);
    return {static_cast<float>(info.width), static_cast<float>(info.height)};
}

void Sprite::UvRect(Vector2& uv0, Vector2& uv1) const {
    uv0 = {0, 0};
    uv1 = {1, 1};
    if (m_Rect.z <= 0 || m_Rect.w <= 0) return;
    Renderer* r = Renderer::Current();
    TextureId id = Texture();
    if (!r || !id) return;
    TextureInfo info = r->Textures().Info(id);
    if (info.width <= 0 || info.height <= 0) return;
    // A 64x32 rectangle at (32, 0) in a 128x64 texture gives uv0 (0.25, 0) and uv1 (0.75, 0.5).
    uv0 = {m_Rect.x / info.width, m_Rect.y / info.height};
    uv1 = {(m_Rect.x + m_Rect.z) / info.width, (m_Rect.y + m_Rect.w) / info.height};
}

void RegisterSpriteAsset(AssetDatabase& database) {
    database.RegisterRecordType<Sprite>("Sprite");
}

}  // namespace engine
