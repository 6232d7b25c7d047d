#include "gameplay/enemies/character_canvas.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"

void CharacterCanvas::FillImage(float i_Amount) {
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    const bool easing = tweens && m_EaseManager == tweens && m_Ease.IsActive();
    if (m_Shown && i_Amount == m_Target && (easing || m_Fill == i_Amount)) return;
    m_Shown = true;
    m_Target = i_Amount;
    if (tweens) {
        // The handle finds the previous ease directly: no search of every
        // running tween, on a call the enemies make each frame.
        if (easing) m_Ease.Kill();
        engine::Ref<CharacterCanvas> self(this);
        m_Ease = tweens
                     ->To([self] { return self ? self->m_Fill : 0.0f; },
                          [self](float v) {
                              if (self) self->ApplyFill(v);
                          },
                          i_Amount, kFillSeconds)
                     .SetTarget(engine::TweenKey::Of(*this));
        m_EaseManager = tweens;
    } else {
        ApplyFill(i_Amount);  // no tween library (tools, some tests): show it at once
    }
    SetRotation(i_Amount);
}

void CharacterCanvas::SetRotation(float i_Amount) {
    if (engine::Transform* rotator = m_Rotator.Get())
        rotator->SetLocalRotation(engine::math::Euler(0, 0, i_Amount * 360 * 0.5f + 180));
}

void CharacterCanvas::ApplyFill(float amount) {
    m_Fill = amount;
    if (engine::Image* image = m_FillableImage.Get()) image->SetFillAmount(amount);
}
