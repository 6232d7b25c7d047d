#pragma once
// Breakable: an object with an intact look and a set of prepared fragment
// bodies. Explode() hides the intact look, throws the fragments outward and
// upward from the object's origin, then tells its listeners (OnExplode).
// Every enable puts it back to the intact look. Fragments that fall out of
// the level are put away.

#include <vector>

#include "gameplay/common/kill_plane.h"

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
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Breakable(const Breakable&) = delete;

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

    // A fragment that falls this low has left the level for good: it is
    // put away instead of falling for as long as the level lasts (the
    // height below which the hero falls to its death).
    static constexpr float kLostHeight = kKillPlaneHeight;

    // The impulse a fragment at this local position receives.
    static engine::Vector3 FragmentImpulse(const engine::Vector3& localPosition, float strength);

    void OnEnable() override;
    void OnFixedUpdate() override;
};
