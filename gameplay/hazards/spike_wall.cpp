#include "gameplay/hazards/spike_wall.h"

#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"

void SpikeWall::OnEnable() {
    m_IntialPosition.assign(m_Traps.size(), engine::Vector3(0, 0, 0));
    for (size_t i = 0; i < m_Traps.size(); ++i)
        if (const engine::Transform* spike = m_Traps[i].Get())
            m_IntialPosition[i] = spike->LocalPosition();
}

void SpikeWall::ActivateTrap() {
    Trap::ActivateTrap();
    MoveToTargetPosition();
}

void SpikeWall::MoveToTargetPosition() {
    // A session without tweens (a tool, a bare test engine): the spikes stay.
    engine::TweenManager* tweenManager = engine::TweenManager::CurrentOrNull();
    if (!tweenManager) return;
    engine::TweenManager& tweens = *tweenManager;
    // A spike added after the wall was enabled has no resting place yet.
    const size_t count = std::min(m_Traps.size(), m_IntialPosition.size());
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* spike = m_Traps[i].Get();
        if (!spike) continue;
        tweens.KillTarget(*spike);
        tweens.NewSequence()
            .Append(tweens.MoveLocal(*spike, m_TargetPosition, kThrustSeconds)
                        .SetEase(engine::Ease::OutQuad))
            .Append(tweens.MoveLocal(*spike, m_IntialPosition[i], kRetreatSeconds)
                        .SetEase(engine::Ease::InQuad));
    }
}
