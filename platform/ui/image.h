#pragma once
// Image: a sprite (or plain colour) in its rectangle: stretched, nine-sliced
// (panels and buttons keep their corners at any size) or partly filled
// (horizontal, vertical or radial, for bars and charge indicators).

#include "platform/assets/asset_ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial: Bottom, Right, Top, Left (the direction the sweep starts from).
enum class FillOrigin : int { LeftOrBottom = 0, RightOrTop = 1, Top = 2, Left = 3 };

class Image final : public Graphic {
  public:
    Image() = default;

    Sprite* GetSprite() const { return m_Sprite.Get(); }
    const AssetRef<Sprite>& SpriteRef() const { return m_Sprite; }
    void SetSprite(const AssetRef<Sprite>& sprite);

    ImageType Type() const { return m_Type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    // 0 (nothing) to 1 (all); values outside are clamped.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on);

    TextureId Texture() const override;
    void OnCreate() override;

  protected:
    void Build(const UiRect& rect, float canvasScale, UiMesh& out) override;

  private:
    friend void RegisterUiComponents(ComponentRegistry&);
    void BuildSliced(const UiRect& rect, const Sprite& sprite, uint32_t color, UiMesh& out);
    void BuildFilled(const UiRect& rect, const Vector2& uv0, const Vector2& uv1, uint32_t color,
                     UiMesh& out);

    AssetRef<Sprite> m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1;
    bool m_PreserveAspect = false;
};

}  // namespace engine
