#pragma once
// TriggerButton: a floor button. The hero stepping on it (or ButtonPressed
// from authored data) plays the click, sinks the cap and turns it to the
// pressed colour; once the cap is down the breakables shatter and the traps
// go off. The cap pops back up 5 s of game time after each press. There is
// no lock: every press breaks and activates again.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/contact_listener.h"
#include "platform/tween/ease.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine
class Breakable;
class Trap;

class TriggerButton : public engine::Component, public engine::ContactListener {
  public:
    // The material colour the press fades.
    static constexpr std::string_view k_MatColor = "_Color";
    static constexpr float kPressSeconds = 0.25f;
    static constexpr float kPressColorSeconds = 0.2f;
    static constexpr float kResetDelay = 5.0f;
    static constexpr float kResetSeconds = 0.1f;

    std::vector<engine::Ref<Breakable>> m_Breakables;
    std::vector<engine::Ref<Trap>> m_Traps;
    // The cap; the colour fades act on a material of the cap's own, so other
    // buttons sharing the material keep theirs.
    engine::Ref<engine::MeshRenderer> m_ButtonMesh;
    engine::Vector3 m_PressedTargetScale{1, 0.5f, 1};
    engine::Ref<engine::ParticleSystem> m_PressedFx;  // optional
    engine::Color m_PressedColor{0, 1, 0, 1};
    engine::Color m_UnPressedColor{1, 0, 0, 1};

    void ButtonPressed();
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void ButtonAnimation();
    void BreakBreakables();
    void ResetButton();
    void ScaleCap(const engine::Vector3& scale, float seconds, engine::Ease ease, bool thenBreak);
    void FadeCap(const engine::Color& color, float seconds);
};
