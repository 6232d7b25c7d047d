/*
 * Binds the stored field names of the breakable objects to their members, so that components can
 * be filled from authored data. The quoted names must match that data, whatever the members are
 * called.
 */
#include "gameplay/breakables/breakables_registration.h"

#include "gameplay/breakables/bomb.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/breakables/breakable_window.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

void RegisterBreakableComponents(engine::ComponentRegistry& registry) {
    registry.Add<Breakable>()
        .Field("m_Pieces", &Breakable::m_Pieces)
        .Field("m_ExplosionStrength", &Breakable::m_ExplosionStrength)
        .Field("m_DisableColliderOnExplode", &Breakable::m_DisableColliderOnExplode)
        .Field("m_Collider", &Breakable::m_Collider)
        .Field("m_DisableOnExplode", &Breakable::m_DisableOnExplode);
    // The breakable being listened to is left out: OnEnable sets it from m_Breakable.
    registry.Add<Bomb>()
        .Field("m_Breakable", &Bomb::m_Breakable)
        .Field("m_KnockBackRadius", &Bomb::m_KnockBackRadius)
        .Field("m_BombParticles", &Bomb::m_BombParticles)
        .Field("m_ParticlesTransform", &Bomb::m_ParticlesTransform);
    // A pane stored with m_Broken true ignores hits, since Destroy returns at once.
    registry.Add<BreakableWindow>()
        .Field("m_Force", &BreakableWindow::m_Force)
        .Field("m_Broken", &BreakableWindow::m_Broken)
        .Field("m_DestroyedObject", &BreakableWindow::m_DestroyedObject);
}
