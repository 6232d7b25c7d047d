#pragma once
// TrailRenderer: a streak behind a moving object. While `m_Emitting` is on,
// the object's world position is recorded each frame it has moved at least
// `m_MinVertexDistance` from the last recorded point, and the trail runs
// from the oldest point through the newest to where the object is now. Each
// point lives `m_Time` seconds of game time; switched off, the trail records
// nothing and its points run out.
//
// Width and colour follow a point's age as a fraction of `m_Time` (0 at the
// object, 1 where a point is about to go): width is `m_WidthMultiplier`
// times `m_WidthCurve` at that fraction (no keys: 1), colour runs from
// `m_StartColor` to `m_EndColor`. Drawn as a camera-facing strip.
//
// Disabling the object drops the trail, so a pooled object that reappears
// elsewhere does not draw a streak from where it was.

#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/assets/asset_ref.h"
#include "platform/math/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_drawer.h"
#include "platform/render/fx_geometry.h"
#include "platform/render/sprite.h"

namespace engine {

class TrailRenderer : public FrameDrawer {
  public:
    // Beyond this many points the oldest go first, whatever their age.
    static constexpr size_t kMaxPoints = 4096;

    // Designer-set fields.
    bool m_Emitting = true;
    float m_Time = 5;
    float m_MinVertexDistance = 0.1f;
    AnimationCurve m_WidthCurve;  // no keys: 1
    float m_WidthMultiplier = 1;
    Color m_StartColor{1, 1, 1, 1};
    Color m_EndColor{1, 1, 1, 0};
    AssetRef<Sprite> m_Texture;  // none: plain colour; stretched along the trail
    BlendMode m_Blend = BlendMode::Alpha;

    TrailRenderer() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    TrailRenderer(const TrailRenderer&) = delete;

    bool Emitting() const { return m_Emitting; }
    void SetEmitting(bool emitting) { m_Emitting = emitting; }
    // Drops every recorded point.
    void Clear() { m_Points.clear(); }

    struct Point {
        Vector3 position;
        float birth;  // on the trail's own clock
    };
    // Oldest first.
    const std::vector<Point>& Points() const { return m_Points; }
    size_t PointCount() const { return m_Points.size(); }

    // Advances the trail by `dt` seconds: expires old points and, while
    // emitting, records the object's position (what each frame does).
    void Simulate(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void DrawFrame() override;

  private:
    void Draw();

    std::vector<Point> m_Points;
    float m_Clock = 0;
    RibbonBuilder m_Ribbon;
};

}  // namespace engine
