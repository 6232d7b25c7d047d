/*
 * Advances rotations and a texture offset each frame by speed times elapsed time, so the pace does
 * not depend on the frame rate.
 */
#include "feedback/tweens/spinners.h"

#include "platform/core/transform.h"
#include "platform/time/time.h"

namespace QuillfenSDK {

void SimpleRotator::OnUpdate() {
    engine::Transform& t = GetTransform();
    t.SetEulerAngles(t.EulerAngles() + m_Axis * m_Speed * engine::Time::DeltaTime());
}

void UVPannerPerformance::OnUpdate() {
    if (engine::Material* m = Material.Get()) m->SetTextureOffset(m_TextureOffset);
    // Advanced after use, so the first frame shows the starting offset.
    m_TextureOffset += AnimationDir * AnimationSpeed * engine::Time::DeltaTime();
}

}  // namespace QuillfenSDK

// Unscaled time keeps this one turning at full pace during slow motion, unlike SimpleRotator.
void SimpleRotatorV2::OnUpdate() {
    engine::Transform& t = GetTransform();
    engine::Vector3 euler = RotationVector * Speed * engine::Time::UnscaledDeltaTime();
    t.SetLocalRotation(t.LocalRotation() * engine::math::Euler(euler));
}
