/*
 * Gives the camera a fresh effect material on enabling, then updates its blend every frame from
 * the time scale. Disabling switches the pass off.
 */
#include "feedback/tweens/bw_effect.h"

#include "platform/assets/asset_ref.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"

void BWEffect::OnEnable() {
    material = std::make_shared<engine::Material>();
    material->SetShader(m_Shader);
    // Start with no blend until the first OnLateUpdate sets the real value.
    material->SetFloat(kBlendProperty, 0);
    if (engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>())
        camera->SetEffectMaterial(engine::AssetRef<engine::Material>(material));
}

void BWEffect::OnDisable() {
    if (engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>())
        camera->SetEffectEnabled(false);
}

void BWEffect::OnLateUpdate() {
    // A time scale of 0.7 gives 0.3; 0.2 gives 0.8, cut to 0.5; above 1 the result is negative and
    // becomes 0.
    intensity = engine::math::Clamp(1.0f - engine::Time::TimeScale(), 0.0f, 0.5f);
    engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
    if (!camera || !material) return;
    // Exactly 0: the picture goes through unchanged, without the pass.
    camera->SetEffectEnabled(intensity != 0);
    material->SetFloat(kBlendProperty, intensity);
}
