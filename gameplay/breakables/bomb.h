#pragma once
// Bomb: a breakable that blows up when a bullet or the hero enters its
// trigger volume. Its blast goes out through the game manager's explosion
// event, which kills every enemy strictly inside the radius; the hero is not
// affected. Then its particle effects play where it stood.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/contact_listener.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class Breakable;

class Bomb : public engine::Component, public engine::ContactListener {
  public:
    // Authored.
    engine::Ref<Breakable> m_Breakable;
    float m_KnockBackRadius = 8;
    // The blast's effects (may be empty), restarted on every blast.
    std::vector<engine::Ref<engine::ParticleSystem>> m_BombParticles;
    // Carries the particle systems; moved to the bomb before they play.
    engine::Ref<engine::Transform> m_ParticlesTransform;

    // The handler on the breakable's OnExplode.
    void KnockBack();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    // The breakable this bomb listens to (the field may change while enabled).
    engine::Ref<Breakable> m_Subscribed;
};
