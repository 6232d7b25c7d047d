/*
 * Turns a press into a sound, cap tweens, particles and a delayed reset, whether it comes from the
 * player entering the trigger or from ButtonPressed. The breakables and traps wait for the end of
 * the cap's scale tween, or go off at once when there is no cap or no tween manager.
 */
#include "gameplay/hazards/trigger_button.h"

#include "gameplay/breakables/breakable.h"
#include "gameplay/common/game_enums.h"
#include "gameplay/common/sound_fx.h"
#include "gameplay/hazards/trap.h"
#include "platform/assets/material.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween_manager.h"

void TriggerButton::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().CompareTag(TagName(eTags::Player))) ButtonAnimation();
}

void TriggerButton::ButtonPressed() {
    ButtonAnimation();
}

void TriggerButton::ButtonAnimation() {
    SoundFX::PlaySoundFX(eSounds::ClickSound);
    if (m_ButtonMesh) {
        // The scale tween carries the break, not the fade: it runs 0.25 s, so the 0.2 s colour
        // change is over by then.
        ScaleCap(m_PressedTargetScale, kPressSeconds, engine::Ease::OutCubic, true);
        FadeCap(m_PressedColor, kPressColorSeconds);
    } else {
        // Without a cap there is nothing to wait for.
        BreakBreakables();
    }
    if (engine::ParticleSystem* fx = m_PressedFx.Get()) fx->Play();
    // The button may be gone when the delay runs out, so the callback looks it up again through
    // the Ref.
    engine::Ref<TriggerButton> self(this);
    Invoke(
        [self] {
            if (TriggerButton* button = self.Get()) button->ResetButton();
        },
        kResetDelay);
}

// Breakables go before traps, and refs that no longer resolve are skipped.
void TriggerButton::BreakBreakables() {
    // Copies: an explosion or a trap may change what this button lists.
    const std::vector<engine::Ref<Breakable>> breakables = m_Breakables;
    for (const auto& ref : breakables)
        if (Breakable* b = ref.Get()) b->Explode();
    const std::vector<engine::Ref<Trap>> traps = m_Traps;
    for (const auto& ref : traps)
        if (Trap* t = ref.Get()) t->ActivateTrap();
}

void TriggerButton::ResetButton() {
    // ScaleCap and FadeCap dereference m_ButtonMesh unchecked, so their callers test it first.
    if (!m_ButtonMesh) return;
    ScaleCap({1, 1, 1}, kResetSeconds, engine::Ease::InOutCubic, false);
    FadeCap(m_UnPressedColor, kResetSeconds);
}

void TriggerButton::ScaleCap(const engine::Vector3& scale, float seconds, engine::Ease ease,
                             bool thenBreak) {
    engine::Transform& cap = m_ButtonMesh->GetTransform();
    engine::TweenManager* tweenManager = engine::TweenManager::CurrentOrNull();
    if (!tweenManager) {
        // Without tweens the cap jumps to its end; the press still breaks.
        cap.SetLocalScale(scale);
        if (thenBreak) BreakBreakables();
        return;
    }
    engine::TweenManager& tweens = *tweenManager;
    // A press and a reset can overlap; ending the cap's running tween keeps two from setting its
    // scale at once.
    tweens.KillTarget(cap);
    engine::Tween t = tweens.Scale(cap, scale, seconds).SetEase(ease);
    if (thenBreak) {
        engine::Ref<TriggerButton> self(this);
        t.OnComplete([self] {
            if (TriggerButton* button = self.Get()) button->BreakBreakables();
        });
    }
}

void TriggerButton::FadeCap(const engine::Color& color, float seconds) {
    engine::MeshRenderer* renderer = m_ButtonMesh.Get();
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    // The fades are the renderer's tweens: they end with it.
    if (tweens) tweens->KillTarget(*renderer);
    engine::Material* material = renderer->MutableMaterial();
    if (!material) return;
    if (!tweens) {
        material->SetColor(k_MatColor, color);
        return;
    }
    // The getter and setter hold a bare material pointer, so the tween is tied to the renderer.
    // That key is also how the KillTarget above finds this fade on the next call.
    tweens
        ->To([material] { return material->GetColor(k_MatColor); },
             [material](const engine::Color& c) { material->SetColor(k_MatColor, c); }, color,
             seconds)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(engine::TweenKey::Of(*renderer));
}
