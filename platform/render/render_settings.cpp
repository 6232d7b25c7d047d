/*
 * Answers both queries by scanning the enabled components on each call and copying from the first
 * in an open scene.
 */
#include "platform/render/render_settings.h"

namespace engine {

AmbientSettings RenderSettings::Current() {
    for (const RenderSettings* r : AllEnabled())
        if (r->InOpenScene())
            return {r->m_AmbientSky, r->m_AmbientGround, r->m_Fog,
                    r->m_FogColor,   r->m_FogStart,      r->m_FogEnd};
    // Empty braces use the struct's initialisers, so fog runs from 25 to 90.
    return {};
}

RenderQuality RenderSettings::Quality() {
    for (const RenderSettings* r : AllEnabled())
        if (r->InOpenScene()) return {r->m_ShadowMapSize, r->m_MaxSceneHeight};
    return {};
}

}  // namespace engine
