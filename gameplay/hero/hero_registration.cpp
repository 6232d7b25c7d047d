/*
 * Binds the hero's two component types to string keys, each paired with a member pointer, so that
 * authored data can fill their fields by name.
 */
#include "gameplay/hero/hero_registration.h"

#include "gameplay/breakables/breakable.h"
#include "gameplay/hero/custom_path_renderer.h"
#include "gameplay/hero/player_behavior.h"
#include "platform/anim/animator.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/trail_renderer.h"

void RegisterHeroComponents(engine::ComponentRegistry& r) {
    // Authored fields only: the dot list, the glides and the flags stay out, so a copy made
    // through this table starts with no dots lent.
    r.Add<CustomPathRenderer>()
        .Field("m_DotPool", &CustomPathRenderer::m_DotPool)
        .Field("m_EndObject", &CustomPathRenderer::m_EndObject)
        .Field("m_TweenPositions", &CustomPathRenderer::m_TweenPositions)
        .Field("m_TweenScale", &CustomPathRenderer::m_TweenScale)
        .Field("m_CheckLanding", &CustomPathRenderer::m_CheckLanding)
        .Field("m_LandingMarker", &CustomPathRenderer::m_LandingMarker)
        .Field("m_GroundLayer", &CustomPathRenderer::m_GroundLayer)
        .Field("m_DotColor", &CustomPathRenderer::m_DotColor)
        .Field("m_WarningColor", &CustomPathRenderer::m_WarningColor);
    // The strings are separate from the C++ names, so renaming a member does not rename its key.
    // An authored m_TargetTimeScale steers only the first playing step, because that step ends by
    // writing a new one.
    r.Add<PlayerBehavior>()
        .Field("m_Gun", &PlayerBehavior::m_Gun)
        .Field("m_Swords", &PlayerBehavior::m_Swords)
        .Field("m_Rigidbody", &PlayerBehavior::m_Rigidbody)
        .Field("m_HasGun", &PlayerBehavior::m_HasGun)
        .Field("m_Animator", &PlayerBehavior::m_Animator)
        .Field("m_AimLayer", &PlayerBehavior::m_AimLayer)
        .Field("m_GroundLayer", &PlayerBehavior::m_GroundLayer)
        .Field("m_Trail", &PlayerBehavior::m_Trail)
        .Field("m_TargetTimeScale", &PlayerBehavior::m_TargetTimeScale)
        .Field("m_Breakble", &PlayerBehavior::m_Breakble)
        .Field("m_PathRenderer", &PlayerBehavior::m_PathRenderer)
        .Field("m_Cube", &PlayerBehavior::m_Cube);
}
