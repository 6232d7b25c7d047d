#pragma once
// SpriteRenderer: a sprite as a flat quad in the world, `Size() /
// pixelsPerUnit` world units big (times the object's scale), centred on the
// object. The quad lies in the object's XY plane, or, with `m_Billboard`,
// turns to face the camera. Drawn with transparency, back to front; a higher
// `m_SortingOrder` draws over lower ones whatever their distance.

#include "platform/assets/asset_ref.h"
#include "platform/math/math.h"
#include "platform/render/frame_drawer.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public FrameDrawer {
  public:
    // How far apart in sort distance one step of sorting order puts sprites:
    // more than any scene is deep.
    static constexpr float kSortingOrderStep = 100000.0f;

    // Designer-set fields.
    AssetRef<Sprite> m_Sprite;  // none: nothing is drawn
    Color m_Color{1, 1, 1, 1};
    bool m_FlipX = false;
    bool m_FlipY = false;
    int m_SortingOrder = 0;
    bool m_Billboard = false;

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    Sprite* GetSprite() const { return m_Sprite.Get(); }
    void SetSprite(AssetRef<Sprite> sprite) { m_Sprite = std::move(sprite); }
    // World size of the quad (0 x 0 without a sprite).
    Vector2 WorldSize() const;

  protected:
    void DrawFrame() override;
};

}  // namespace engine
