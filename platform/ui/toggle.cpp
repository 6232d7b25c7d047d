/*
 * Clicks and setters go through Set, which stores the state and updates the graphic before raising
 * the event, so listeners find both current.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != m_IsOn;
    m_IsOn = on;
    UpdateGraphic();
    if (changed && notify) m_OnValueChanged.Raise(m_IsOn);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = g;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // An authored state bypasses Set, so the graphic is matched to it here.
    UpdateGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

}  // namespace engine
