#pragma once
// BreakableWindow: a glass pane that swaps itself for its shattered copy the
// first time something hits it. The shards are pushed away from the point of
// impact and vanish 0.7 s of game time later.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/contact_listener.h"

namespace engine {
class GameObject;
}

class BreakableWindow : public engine::Component, public engine::ContactListener {
  public:
    static constexpr float kShardRadius = 7;
    static constexpr float kShardLifetime = 0.7f;

    // Authored.
    float m_Force = 0;
    bool m_Broken = false;
    // The shattered copy, inactive until the break; its children are bodies.
    engine::Ref<engine::GameObject> m_DestroyedObject;

    // Breaks the window with the push centred on a world point; once only.
    void Destroy(const engine::Vector3& i_CollisionPosition);
    void DisableDestroyedObject();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
