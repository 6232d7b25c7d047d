#pragma once
// LineRenderer: a line through points, drawn as a flat strip that turns to
// face the camera. Width and colour run from their start values at the
// first point to their end values at the last, by distance along the line.
// Points are in world space, or with `m_UseWorldSpace` off in the object's
// own space (the line then moves, turns and scales with the object).

#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/math/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_drawer.h"
#include "platform/render/fx_geometry.h"
#include "platform/render/sprite.h"

namespace engine {

class LineRenderer : public FrameDrawer {
  public:
    // Designer-set fields.
    std::vector<Vector3> m_Positions;
    bool m_UseWorldSpace = true;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor{1, 1, 1, 1};
    Color m_EndColor{1, 1, 1, 1};
    AssetRef<Sprite> m_Texture;  // none: plain colour; stretched along the line
    BlendMode m_Blend = BlendMode::Alpha;

    size_t PositionCount() const { return m_Positions.size(); }
    // New points are at the origin.
    void SetPositionCount(size_t count) { m_Positions.resize(count); }
    // An index past the end is reported (naming the line) and ignored.
    void SetPosition(size_t index, const Vector3& position);
    Vector3 GetPosition(size_t index) const;
    void SetPositions(const Vector3* positions, size_t count);
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        m_StartColor = start;
        m_EndColor = end;
    }

  protected:
    void OnEnable() override;
    void DrawFrame() override;

  private:
    RibbonBuilder m_Ribbon;
};

}  // namespace engine
