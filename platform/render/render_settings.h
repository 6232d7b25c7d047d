#pragma once
// RenderSettings: the scene's lighting surroundings, one component placed
// in the scene: ambient light blended from the sky colour (surfaces facing
// up) to the ground colour (facing down), and a light distance fog. Without
// one, the defaults below apply.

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

class RenderSettings : public ListedComponent<RenderSettings> {
  public:
    // Registered fields.
    Color m_AmbientSky = AmbientSettings{}.sky;
    Color m_AmbientGround = AmbientSettings{}.ground;
    bool m_Fog = AmbientSettings{}.fog;
    Color m_FogColor = AmbientSettings{}.fogColor;
    float m_FogStart = AmbientSettings{}.fogStart;
    float m_FogEnd = AmbientSettings{}.fogEnd;

    // The first enabled one's settings, or the defaults.
    static AmbientSettings Current();
};

}  // namespace engine
