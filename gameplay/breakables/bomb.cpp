/*
 * Links a trigger volume to a breakable and turns that breakable's explosion into a blast. A touch
 * calls Explode, whose event comes back to KnockBack; an explosion started elsewhere therefore has
 * the same effect.
 */
#include "gameplay/breakables/bomb.h"

#include "framework/game_manager/game_manager.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/common/game_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

void Bomb::OnEnable() {
    // Remembered apart from the authored field, so that OnDisable removes the handler from the
    // breakable it was added to.
    m_Subscribed = m_Breakable;
    if (Breakable* b = m_Subscribed.Get()) b->OnExplode.Add<&Bomb::KnockBack>(this);
}

void Bomb::OnDisable() {
    if (Breakable* b = m_Subscribed.Get()) b->OnExplode.Remove<&Bomb::KnockBack>(this);
    m_Subscribed = nullptr;
}

void Bomb::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& go = other.GetGameObject();
    if (!go.CompareTag(TagName(eTags::Bullet)) && !go.CompareTag(TagName(eTags::Player))) return;
    // KnockBack is not called here: Explode raises the event that runs it, and a direct call would
    // set off the blast twice.
    if (Breakable* b = m_Breakable.Get()) b->Explode();
}

void Bomb::KnockBack() {
    const engine::Vector3 at = GetTransform().Position();
    QuillfenSDK::GameManager::Instance()->TriggerExplosion(at, m_KnockBackRadius);
    if (m_BombParticles.empty()) return;
    if (engine::Transform* carrier = m_ParticlesTransform.Get()) carrier->SetPosition(at);
    // Stopped first, so a second blast replays the effect from its start.
    for (const auto& ref : m_BombParticles) {
        if (engine::ParticleSystem* p = ref.Get()) {
            p->Stop();
            p->Play();
        }
    }
}
