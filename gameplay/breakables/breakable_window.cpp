/*
 * Replaces a pane with its shattered copy on the first hit. Both contact callbacks supply a world
 * point to Destroy, which shows the copy, pushes its shards, hides the pane and books the hiding
 * of the copy.
 */
#include "gameplay/breakables/breakable_window.h"

#include <vector>

#include "gameplay/common/game_enums.h"
#include "gameplay/common/sound_fx.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_manager.h"

void BreakableWindow::Destroy(const engine::Vector3& i_CollisionPosition) {
    // Several contacts can report the same hit, and each would push the shards again and book
    // another delayed call.
    if (m_Broken) return;
    m_Broken = true;
    engine::GameObject* shattered = m_DestroyedObject.Get();
    engine::Transform& self = GetTransform();
    if (shattered) {
        shattered->GetTransform().SetPosition(self.Position());
        shattered->SetActive(true);
        // Moved out to the pane's own parent, because a copy still below the pane would vanish
        // when the pane is switched off.
        shattered->GetTransform().SetParent(self.Parent(), true);
        SoundFX::PlaySoundFX(eSounds::Destroy);
        std::vector<engine::Rigidbody*> shards;
        shattered->GetComponentsInChildren(shards);
        for (engine::Rigidbody* shard : shards)
            shard->AddExplosionForce(m_Force, i_CollisionPosition, kShardRadius);
    }
    GetGameObject().SetActive(false);
    // The window's own object is inactive now, so its delayed calls would
    // never run; the tween library's game-time delayed call does.
    if (auto* tweens = engine::TweenManager::CurrentOrNull()) {
        // Held as references, not raw pointers, because either object may be gone when the delay
        // ends. The pane is asked first; if it no longer exists, the copy is hidden directly.
        engine::Ref<BreakableWindow> self_ref(this);
        engine::Ref<engine::GameObject> copy(shattered);
        tweens->DelayedCall(
            kShardLifetime,
            [self_ref, copy] {
                if (BreakableWindow* w = self_ref.Get())
                    w->DisableDestroyedObject();
                else if (engine::GameObject* go = copy.Get())
                    go->SetActive(false);
            },
            /*ignoreTimeScale=*/false);
    }
}

void BreakableWindow::DisableDestroyedObject() {
    if (engine::GameObject* go = m_DestroyedObject.Get()) go->SetActive(false);
}

void BreakableWindow::OnCollisionEnter(const engine::Collision& collision) {
    // Without a contact there is no point to push from, so the pane stays whole.
    if (collision.ContactCount() == 0) return;
    Destroy(collision.GetContact(0).point);
}

void BreakableWindow::OnTriggerEnter(engine::Collider& other) {
    // A trigger reports no contact point, so the position of the hero or bullet stands in for it.
    const engine::GameObject& go = other.GetGameObject();
    if (go.CompareTag(TagName(eTags::Player)) || go.CompareTag(TagName(eTags::Bullet)))
        Destroy(go.GetTransform().Position());
}
