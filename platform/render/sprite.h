#pragma once
// Sprite: a rectangle of a PNG texture, with optional nine-slice borders,
// shared by images, sprite renderers and particles.
//
// File: {"type": "Sprite", "texture": "sprites/panel.png",
//        "rect": [x, y, w, h],        pixels from the image's bottom-left;
//                                     w or h 0: the whole image
//        "border": [l, b, r, t],      nine-slice borders in pixels (0: none)
//        "pixelsPerUnit": 100}        world size of a pixel for world sprites

#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace engine {

class AssetDatabase;

class Sprite : public Asset {
  public:
    // Loads the texture through the current renderer on first use.
    TextureId Texture() const;
    // Size in pixels of the sprite's rectangle (the texture's size when the
    // rectangle is unset; 0x0 when the texture is missing).
    Vector2 Size() const;
    // The rectangle in uv space: (u0, v0) bottom-left, (u1, v1) top-right.
    void UvRect(Vector2& uv0, Vector2& uv1) const;
    const Vector4& Border() const { return m_Border; }
    bool HasBorder() const {
        return m_Border.x > 0 || m_Border.y > 0 || m_Border.z > 0 || m_Border.w > 0;
    }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    const std::string& TexturePath() const { return m_Texture; }

    static void Fields(FieldTable<Sprite>& t) {
        t.Field("texture", &Sprite::m_Texture);
        t.Field("rect", &Sprite::m_Rect);
        t.Field("border", &Sprite::m_Border);
        t.Field("pixelsPerUnit", &Sprite::m_PixelsPerUnit);
    }

  private:
    std::string m_Texture;
    Vector4 m_Rect{0, 0, 0, 0};
    Vector4 m_Border{0, 0, 0, 0};
    float m_PixelsPerUnit = 100;
    mutable TextureId m_Id;
    mutable uint64_t m_LoadedIn = 0;  // the Renderer::Id() the id belongs to
};

void RegisterSpriteAsset(AssetDatabase& database);

}  // namespace engine
