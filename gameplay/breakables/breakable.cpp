/*
 * Switches an object between its intact look and its flying fragments. Enabling goes through Hide,
 * Explode does the reverse and then raises the event, and the fixed step afterwards collects
 * fragments that have dropped out of the level.
 */
#include "gameplay/breakables/breakable.h"

#include "gameplay/common/kill_plane.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

Breakable::Breakable(const Breakable& other)
    : Component(other),
      m_Pieces(other.m_Pieces),
      m_ExplosionStrength(other.m_ExplosionStrength),
      m_DisableColliderOnExplode(other.m_DisableColliderOnExplode),
      m_Collider(other.m_Collider),
      m_DisableOnExplode(other.m_DisableOnExplode) {}

// The distance from the origin does not matter, just the direction: with strength 5, a fragment at
// (2, 0, 0) gets (5, 5, 0). One straight below the origin gets nothing, as down and up cancel out.
engine::Vector3 Breakable::FragmentImpulse(const engine::Vector3& localPosition, float strength) {
    // A fragment at the origin has no outward direction and only flies up.
    return strength * (engine::math::Normalized(localPosition) + engine::math::kUp);
}

void Breakable::OnEnable() {
    Hide();
}

void Breakable::Hide() {
    m_Thrown = false;
    for (const auto& ref : m_Pieces) {
        if (engine::Rigidbody* piece = ref.Get()) {
            piece->SetIsKinematic(true);
            piece->GetGameObject().SetActive(false);
        }
    }
    for (const auto& ref : m_DisableOnExplode)
        if (engine::GameObject* go = ref.Get()) go->SetActive(true);
}

void Breakable::Explode() {
    m_Thrown = true;
    for (const auto& ref : m_Pieces) {
        engine::Rigidbody* piece = ref.Get();
        if (!piece) continue;
        // The body has to be dynamic and active before the impulse, since forces do not move a
        // kinematic one.
        piece->SetIsKinematic(false);
        piece->GetGameObject().SetActive(true);
        piece->AddForce(FragmentImpulse(piece->GetTransform().LocalPosition(), m_ExplosionStrength),
                        engine::ForceMode::Impulse);
    }
    for (const auto& ref : m_DisableOnExplode)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    if (m_DisableColliderOnExplode)
        if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    // Listeners run last, so they find the fragments already thrown and the intact look gone.
    OnExplode.Raise();
}

void Breakable::OnFixedUpdate() {
    if (!m_Thrown) return;
    for (const auto& ref : m_Pieces) {
        engine::Rigidbody* piece = ref.Get();
        // Skips fragments already put away, which are kinematic and inactive.
        if (!piece || piece->IsKinematic() || !piece->GetGameObject().ActiveSelf()) continue;
        // A fragment at -9.9 goes on falling; one at exactly -10 or lower is put away.
        if (piece->GetTransform().Position().y > kKillPlaneHeight) continue;
        piece->SetIsKinematic(true);
        piece->GetGameObject().SetActive(false);
    }
}
