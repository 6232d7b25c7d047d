/*
 * Moves the switch to a new state: the handle is tweened to its mark while the background sprite
 * changes at once.
 */
#include "ui/buttons/switch_button.h"

#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

void SwitchButton::SetState(bool i_On) {
    // Setting the current state again does nothing, so the authored look must already match the
    // initial m_CurrentValue.
    if (i_On == m_CurrentValue) return;
    engine::RectTransform* handle = m_Handle.Get();
    engine::RectTransform* mark = i_On ? m_HandlePositionOn.Get() : m_HandlePositionOff.Get();
    if (handle && mark)
        engine::TweenAnchorPos(engine::TweenManager::Current(), *handle, mark->AnchoredPosition(),
                               0.2f);
    if (engine::Image* bg = m_SwitchBG.Get())
        bg->SetSprite(i_On ? m_SwitchSpriteON : m_SwitchSpriteOFF);
    // Updated even when a visual reference is empty.
    m_CurrentValue = i_On;
}
