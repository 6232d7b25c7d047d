/*
 * Pointer clicks and direct Press calls share one interactable check, made before listeners run.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) m_OnClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine
