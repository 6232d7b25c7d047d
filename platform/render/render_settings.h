#pragma once
// RenderSettings: the scene's lighting surroundings, one component placed
// in the scene: ambient light blended from the sky colour (surfaces facing
// up) to the ground colour (facing down), and a light distance fog. Without
// one, the defaults below apply.
//
// It may also say what the picture may cost: the shadow map's size, and the
// most rows of pixels the 3D scene is drawn at (a dense phone screen draws
// the scene below its resolution and stretches it; the interface stays
// sharp). Zero leaves each to the renderer (full resolution, its own size).

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/enabled_list.h"

namespace engine {

struct AmbientSettings {
    Color sky{0.62f, 0.70f, 0.82f, 1};
    Color ground{0.36f, 0.33f, 0.32f, 1};
    bool fog = true;
    Color fogColor{0.78f, 0.84f, 0.92f, 1};
    float fogStart = 25;
    float fogEnd = 90;
};

struct RenderQuality {
    int shadowMapSize = 0;   // texels a side; 0: the renderer's own
    int maxSceneHeight = 0;  // pixels; 0: the framebuffer's
};

class RenderSettings : public ListedComponent<RenderSettings> {
  public:
    // Registered fields.
    Color m_AmbientSky = AmbientSettings{}.sky;
    Color m_AmbientGround = AmbientSettings{}.ground;
    bool m_Fog = AmbientSettings{}.fog;
    Color m_FogColor = AmbientSettings{}.fogColor;
    float m_FogStart = AmbientSettings{}.fogStart;
    float m_FogEnd = AmbientSettings{}.fogEnd;
    int m_ShadowMapSize = 0;
    int m_MaxSceneHeight = 0;

    // The first enabled one's settings, or the defaults.
    static AmbientSettings Current();
    static RenderQuality Quality();
};

}  // namespace engine
