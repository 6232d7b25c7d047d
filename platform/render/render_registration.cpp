/*
 * Ties string names to member pointers so authored data can reach component fields, and hands the
 * asset database to the sprite and mesh modules. The component tables are spelled out here, while
 * the asset types are registered by functions of their own modules. The two entry points share no
 * state and do not depend on each other's order.
 */
#include "platform/render/render_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera>()
        .Field("fieldOfView", &Camera::m_FieldOfView)
        .Field("nearClip", &Camera::m_NearClip)
        .Field("farClip", &Camera::m_FarClip)
        .Field("orthographic", &Camera::m_Orthographic)
        .Field("orthographicSize", &Camera::m_OrthographicSize)
        .Field("clearColor", &Camera::m_ClearColor)
        .Field("viewportRect", &Camera::m_ViewportRect)
        .Field("depth", &Camera::m_Depth)
        .Field("effectMaterial", &Camera::m_EffectMaterial)
        .Field("effectEnabled", &Camera::m_EffectEnabled);
    registry.Add<Light>()
        .Field("type", &Light::m_Type)
        .Field("color", &Light::m_Color)
        .Field("intensity", &Light::m_Intensity)
        .Field("shadows", &Light::m_Shadows)
        .Field("shadowStrength", &Light::m_ShadowStrength);
    // The strings are the authored names and need not match the members: "ambientSkyColor" fills
    // m_AmbientSky. Renaming a member leaves existing data readable, whereas changing a string
    // alters the name that data must use.
    registry.Add<RenderSettings>()
        .Field("ambientSkyColor", &RenderSettings::m_AmbientSky)
        .Field("ambientGroundColor", &RenderSettings::m_AmbientGround)
        .Field("fog", &RenderSettings::m_Fog)
        .Field("fogColor", &RenderSettings::m_FogColor)
        .Field("fogStart", &RenderSettings::m_FogStart)
        .Field("fogEnd", &RenderSettings::m_FogEnd)
        .Field("shadowMapSize", &RenderSettings::m_ShadowMapSize)
        .Field("maxSceneHeight", &RenderSettings::m_MaxSceneHeight);
    registry.Add<MeshRenderer>()
        .Field("mesh", &MeshRenderer::m_Mesh)
        .Field("material", &MeshRenderer::m_Material)
        .Field("castShadows", &MeshRenderer::m_CastShadows)
        .Field("receiveShadows", &MeshRenderer::m_ReceiveShadows);
}

// Sprite's field names are not listed here; they sit in Sprite::Fields, next to the members they
// bind.
void RegisterRenderAssets(AssetDatabase& database) {
    RegisterSpriteAsset(database);
    RegisterMeshAsset(database);
}

}  // namespace engine
