/*
 * Puts the part at its start point on enable, then builds one endless yoyo sequence that runs it
 * along the path.
 */
#include "gameplay/hazards/obstacle.h"

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

void Obstacle::OnEnable() {
    engine::Transform* part = m_ObjectToMove.Get();
    if (!part) {
        engine::Log::Error("Obstacle on '{}': m_ObjectToMove is not set; nothing moves", Name());
        return;
    }
    part->SetLocalPosition(m_StartPosition);
    TweenObstacle();
}

void Obstacle::TweenObstacle() {
    engine::Transform* part = m_ObjectToMove.Get();
    if (!part) return;
    // An earlier loop goes first, or enabling again would leave two sequences moving the same
    // part.
    if (m_Sequence) m_Sequence.Kill(false);
    // Written as a negation so that NaN is refused along with zero and negative speeds.
    if (!(m_Speed > 0)) {
        engine::Log::Error("Obstacle on '{}': m_Speed {} is not a positive speed; it stands still",
                           Name(), m_Speed);
        return;
    }
    // A session without tweens (a tool, a bare test engine) leaves it standing.
    engine::TweenManager* tweenManager = engine::TweenManager::CurrentOrNull();
    if (!tweenManager) return;
    engine::TweenManager& tweens = *tweenManager;
    m_Sequence = tweens.NewSequence();
    // A steady speed: the path is walked without easing.
    m_Sequence.Append(tweens.PathLocal(*part, {m_StartPosition, {0, 0, 0}, m_EndPosition}, m_Speed)
                          .SetSpeedBased()
                          .SetEase(engine::Ease::Linear));
    // Each loop walks the path the other way: from x = -2 to x = 2 at speed 2, one leg lasts 2 s.
    m_Sequence.SetLoops(-1, engine::LoopType::Yoyo);
}
