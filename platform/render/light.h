#pragma once
// Light: the scene's directional light, shining along its object's +Z. The
// renderer uses the first enabled one (one shadow map, forward shading).

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/enabled_list.h"

namespace engine {

enum class LightType : int { Directional = 0 };

class Light : public ListedComponent<Light> {
  public:
    // Registered fields.
    LightType m_Type = LightType::Directional;
    Color m_Color{1, 0.96f, 0.9f, 1};
    float m_Intensity = 1;
    bool m_Shadows = true;
    float m_ShadowStrength = 0.6f;  // 0: no darkening, 1: ambient only

    static Light* Main();

    LightType Type() const { return m_Type; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float i) { m_Intensity = i; }
    bool Shadows() const { return m_Shadows; }
    void SetShadows(bool on) { m_Shadows = on; }
    // The direction light travels, in world space.
    Vector3 Direction() const;
};

}  // namespace engine
