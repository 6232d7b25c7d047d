#include "platform/render/fx_registration.h"

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine {

void RegisterFxComponents(ComponentRegistry& registry, AssetDatabase& database) {
    if (!database.IsRegistered<Sprite>()) RegisterSpriteAsset(database);

    registry.Add<SpriteRenderer>()
        .Field("m_Sprite", &SpriteRenderer::m_Sprite)
        .Field("m_Color", &SpriteRenderer::m_Color)
        .Field("m_FlipX", &SpriteRenderer::m_FlipX)
        .Field("m_FlipY", &SpriteRenderer::m_FlipY)
        .Field("m_SortingOrder", &SpriteRenderer::m_SortingOrder)
        .Field("m_Billboard", &SpriteRenderer::m_Billboard);
    registry.Add<LineRenderer>()
        .Field("m_Positions", &LineRenderer::m_Positions)
        .Field("m_UseWorldSpace", &LineRenderer::m_UseWorldSpace)
        .Field("m_StartWidth", &LineRenderer::m_StartWidth)
        .Field("m_EndWidth", &LineRenderer::m_EndWidth)
        .Field("m_StartColor", &LineRenderer::m_StartColor)
        .Field("m_EndColor", &LineRenderer::m_EndColor)
        .Field("m_Texture", &LineRenderer::m_Texture)
        .Field("m_Blend", &LineRenderer::m_Blend);
    registry.Add<TrailRenderer>()
        .Field("m_Emitting", &TrailRenderer::m_Emitting)
        .Field("m_Time", &TrailRenderer::m_Time)
        .Field("m_MinVertexDistance", &TrailRenderer::m_MinVertexDistance)
        .Field("m_WidthCurve", &TrailRenderer::m_WidthCurve)
        .Field("m_WidthMultiplier", &TrailRenderer::m_WidthMultiplier)
        .Field("m_StartColor", &TrailRenderer::m_StartColor)
        .Field("m_EndColor", &TrailRenderer::m_EndColor)
        .Field("m_Texture", &TrailRenderer::m_Texture)
        .Field("m_Blend", &TrailRenderer::m_Blend);
    registry.Add<ParticleSystem>()
        .Field("m_Duration", &ParticleSystem::m_Duration)
        .Field("m_Looping", &ParticleSystem::m_Looping)
        .Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("m_StartLifetime", &ParticleSystem::m_StartLifetime)
        .Field("m_StartSpeed", &ParticleSystem::m_StartSpeed)
        .Field("m_StartSize", &ParticleSystem::m_StartSize)
        .Field("m_StartColor", &ParticleSystem::m_StartColor)
        .Field("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime)
        .Field("m_GravityModifier", &ParticleSystem::m_GravityModifier)
        .Field("m_SimulationSpace", &ParticleSystem::m_SimulationSpace)
        .Field("m_UseUnscaledTime", &ParticleSystem::m_UseUnscaledTime)
        .Field("m_MaxParticles", &ParticleSystem::m_MaxParticles)
        .Field("m_RateOverTime", &ParticleSystem::m_RateOverTime)
        .Field("m_Bursts", &ParticleSystem::m_Bursts)
        .Field("m_Shape", &ParticleSystem::m_Shape)
        .Field("m_ShapeRadius", &ParticleSystem::m_ShapeRadius)
        .Field("m_ShapeAngle", &ParticleSystem::m_ShapeAngle)
        .Field("m_Texture", &ParticleSystem::m_Texture)
        .Field("m_Blend", &ParticleSystem::m_Blend);
}

}  // namespace engine
