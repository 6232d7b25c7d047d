#pragma once
// Breakable: an object with an intact look and a set of prepared fragment
// bodies. Explode() hides the intact look, throws the fragments outward and
// upward from the object's origin, then tells its listeners (OnExplode).
// Every enable puts it back to the intact look. A thrown fragment that falls
// past the kill plane is put away as it was before the explosion.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

class Breakable : public engine::Component {
  public:
    using BreakableEvent = engine::Event<>;

    Breakable() = default;
    // A copy has the original's authored fields and no listeners: listeners
    // subscribe to the breakable they belong with.
    Breakable(const Breakable& other);

    // Raised at the end of every Explode(); one per breakable.
    BreakableEvent OnExplode;

    // Authored: the fragments, children of this object, kept inactive and
    // kinematic until the explosion; each is thrown along its local position.
    std::vector<engine::Ref<engine::Rigidbody>> m_Pieces;
    float m_ExplosionStrength = 5;
    bool m_DisableColliderOnExplode = false;
    engine::Ref<engine::Collider> m_Collider;
    // The intact look.
    std::vector<engine::Ref<engine::GameObject>> m_DisableOnExplode;

    // Shatters now; runs again in full on every call.
    void Explode();
    // Back to the intact look (a collider switched off stays off).
    void Hide();

    // The impulse a fragment at this local position receives.
    static engine::Vector3 FragmentImpulse(const engine::Vector3& localPosition, float strength);

    void OnEnable() override;
    void OnFixedUpdate() override;

  private:
    bool m_Thrown = false;  // fragments out since the last Explode()
};
