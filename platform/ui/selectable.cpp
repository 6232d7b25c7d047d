/*
 * Keeps one tint on the target graphic in step with the control's state. A change of the
 * interactable switch, the press flag, the colours or the target stores its field first and calls
 * UpdateTint last, which works the colour out afresh. The press and release handlers do this
 * before raising their event, so a listener sees the new state.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"

namespace engine {

void Selectable::OnCreate() {
    // Like a designer would expect: the graphic on the control's own object.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    // Without this, a control disabled during a press could come back in its pressed colour.
    m_Pressed = false;
    UpdateTint();
}

void Selectable::SetInteractable(bool on) {
    if (on == m_Interactable) return;
    m_Interactable = on;
    if (!on) m_Pressed = false;
    UpdateTint();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // Give the old graphic its plain colour back before letting go of it.
    if (Graphic* old = m_TargetGraphic.Get()) old->SetTint({1, 1, 1, 1});
    m_TargetGraphic = g;
    UpdateTint();
}

void Selectable::SetColors(const ColorBlock& c) {
    m_Colors = c;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed. A multiplier of 1.5 takes a pressed 0.784 to 1.176, which is
    // clamped to 1.
    const Color& c = !m_Interactable ? m_Colors.DisabledColor
                     : m_Pressed     ? m_Colors.PressedColor
                                     : m_Colors.NormalColor;
    const float k = m_Colors.ColorMultiplier;
    g->SetTint({math::Clamp01(c.r * k), math::Clamp01(c.g * k), math::Clamp01(c.b * k),
                math::Clamp01(c.a * k)});
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    m_Pressed = true;
    UpdateTint();
    PointerDownEvent.Raise(e);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    m_Pressed = false;
    UpdateTint();
    PointerUpEvent.Raise(e);
}

void Selectable::OnBeginDrag(const PointerEventData& e) {
    BeginDragEvent.Raise(e);
}

void Selectable::OnDrag(const PointerEventData& e) {
    DragEvent.Raise(e);
}

void Selectable::OnEndDrag(const PointerEventData& e) {
    EndDragEvent.Raise(e);
}

}  // namespace engine
