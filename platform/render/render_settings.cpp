#include "platform/render/render_settings.h"

namespace engine {

AmbientSettings RenderSettings::Current() {
    const auto& all = AllEnabled();
    if (all.empty()) return {};
    const RenderSettings& r = *all.front();
    return {r.m_AmbientSky, r.m_AmbientGround, r.m_Fog, r.m_FogColor, r.m_FogStart, r.m_FogEnd};
}

}  // namespace engine
