/*
 * Shows a joystick where its handle follows the drag, held within a radius taken from the
 * background. It listens to the shared input events only while enabled, and starts and ends
 * hidden.
 */
#include "ui/hud/floating_joystick.h"

#include <cmath>

#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

void FloatingJoystick::Hide() {
    if (engine::RectTransform* bg = background.Get()) bg->GetGameObject().SetActive(false);
}

void FloatingJoystick::OnEnable() {
    Hide();
    QuillfenSDK::InputManagerBase::OnPointerDown.Add<&FloatingJoystick::OnPointerDown>(this);
    QuillfenSDK::InputManagerBase::OnPointerUp.Add<&FloatingJoystick::OnPointerUp>(this);
}

void FloatingJoystick::OnDisable() {
    Hide();
    // These events outlive this component, so both handlers must come off here.
    QuillfenSDK::InputManagerBase::OnPointerDown.Remove<&FloatingJoystick::OnPointerDown>(this);
    QuillfenSDK::InputManagerBase::OnPointerUp.Remove<&FloatingJoystick::OnPointerUp>(this);
}

void FloatingJoystick::OnPointerDown() {
    engine::RectTransform* bg = background.Get();
    if (!bg) return;
    engine::Vector2 half = bg->SizeDelta() * 0.5f;
    // Half the diagonal, not half the width: a 60 by 80 background gives 50.
    m_Radius = std::sqrt(half.x * half.x + half.y * half.y);
    engine::Vector2 drag = QuillfenSDK::InputManager::Instance()->Drag();
    float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // Shortens a long drag but keeps its direction: {90, 120} has length 150 and becomes {30, 40}
    // at radius 50.
    m_Drag = length > m_Radius && length > 0 ? drag * (m_Radius / length) : drag;
    bg->GetGameObject().SetActive(true);
    if (engine::RectTransform* h = handle.Get()) h->SetAnchoredPosition(m_Drag);
}
