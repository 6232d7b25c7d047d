/*
 * Stays still until activated, then sets the body's angular velocity afresh on each fixed step,
 * along the current right axis.
 */
#include "gameplay/hazards/spike.h"

#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

void Spike::OnEnable() {
    // Lifting the cap keeps a high m_Speed from being clamped.
    if (engine::Rigidbody* body = m_Rigidbody.Get())
        body->SetMaxAngularVelocity(engine::Rigidbody::kUnlimited);
}

void Spike::ActivateTrap() {
    Trap::ActivateTrap();
    m_IsActivated = true;
}

void Spike::OnFixedUpdate() {
    if (!m_IsActivated) return;
    // With a step of 0.02 s and m_Speed 10, the rate set is 0.2.
    if (engine::Rigidbody* body = m_Rigidbody.Get())
        body->SetAngularVelocity(GetTransform().Right() * engine::Time::FixedDeltaTime() * m_Speed);
}
