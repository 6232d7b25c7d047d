/*
 * Ties the keys used in authored data to the members of the four effect components. The sprite
 * asset type is registered first if the database lacks it, then each component type is added to
 * the registry with a chain of key and member-pointer pairs. No component is created here.
 */
#include "platform/render/fx_registration.h"

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine {

// Only the sprite asset type is guarded against being registered already; the four component types
// are added to the registry on every call.
void RegisterFxComponents(ComponentRegistry& registry, AssetDatabase& database) {
    if (!database.IsRegistered<Sprite>()) RegisterSpriteAsset(database);

    // Each string is the key that data files use, and the member pointer gives both the place and
    // the type of the value. Renaming a member leaves existing data readable, while changing a
    // string cuts off data written with the old key.
    registry.Add<SpriteRenderer>()
        .Field("sprite", &SpriteRenderer::m_Sprite)
        .Field("color", &SpriteRenderer::m_Color)
        .Field("flipX", &SpriteRenderer::m_FlipX)
        .Field("flipY", &SpriteRenderer::m_FlipY)
        .Field("sortingOrder", &SpriteRenderer::m_SortingOrder)
        .Field("billboard", &SpriteRenderer::m_Billboard);
    registry.Add<LineRenderer>()
        .Field("positions", &LineRenderer::m_Positions)
        .Field("useWorldSpace", &LineRenderer::m_UseWorldSpace)
        .Field("startWidth", &LineRenderer::m_StartWidth)
        .Field("endWidth", &LineRenderer::m_EndWidth)
        .Field("startColor", &LineRenderer::m_StartColor)
        .Field("endColor", &LineRenderer::m_EndColor)
        .Field("texture", &LineRenderer::m_Texture)
        .Field("blend", &LineRenderer::m_Blend);
    // A new serialized member needs its own line here, since nothing else in this function finds
    // members by itself.
    registry.Add<TrailRenderer>()
        .Field("emitting", &TrailRenderer::m_Emitting)
        .Field("time", &TrailRenderer::m_Time)
        .Field("minVertexDistance", &TrailRenderer::m_MinVertexDistance)
        .Field("widthCurve", &TrailRenderer::m_WidthCurve)
        .Field("widthMultiplier", &TrailRenderer::m_WidthMultiplier)
        .Field("startColor", &TrailRenderer::m_StartColor)
        .Field("endColor", &TrailRenderer::m_EndColor)
        .Field("texture", &TrailRenderer::m_Texture)
        .Field("blend", &TrailRenderer::m_Blend);
    // The keys are flat: shape, shapeRadius and shapeAngle are three separate fields, not one
    // nested object.
    registry.Add<ParticleSystem>()
        .Field("duration", &ParticleSystem::m_Duration)
        .Field("looping", &ParticleSystem::m_Looping)
        .Field("playOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("startLifetime", &ParticleSystem::m_StartLifetime)
        .Field("startSpeed", &ParticleSystem::m_StartSpeed)
        .Field("startSize", &ParticleSystem::m_StartSize)
        .Field("startColor", &ParticleSystem::m_StartColor)
        .Field("colorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::m_SizeOverLifetime)
        .Field("gravityModifier", &ParticleSystem::m_GravityModifier)
        .Field("simulationSpace", &ParticleSystem::m_SimulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::m_UseUnscaledTime)
        .Field("maxParticles", &ParticleSystem::m_MaxParticles)
        .Field("rateOverTime", &ParticleSystem::m_RateOverTime)
        .Field("bursts", &ParticleSystem::m_Bursts)
        .Field("shape", &ParticleSystem::m_Shape)
        .Field("shapeRadius", &ParticleSystem::m_ShapeRadius)
        .Field("shapeAngle", &ParticleSystem::m_ShapeAngle)
        .Field("texture", &ParticleSystem::m_Texture)
        .Field("blend", &ParticleSystem::m_Blend);
}

}  // namespace engine
