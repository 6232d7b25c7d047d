/*
 * Looks up the record for a moment and starts its effects: haptics and shake are handed to their
 * managers, while the slow-motion dip runs here as a routine across frames. The dip shares
 * m_SlowMoTime and the global time scale, so only one may run at a time. Floating texts take a
 * separate path, from the pool to the popup's own animation.
 */
#include "feedback/juice/juice_manager.h"

#include "camera/camera_behaviour.h"
#include "feedback/haptics/haptic_manager.h"
#include "feedback/juice/popup_text.h"
#include "framework/pool/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace QuillfenSDK {

// Keeps the unslowed physics step, which SlowMoRoutine scales and later puts back; it has to be
// read before a dip shortens it.
void JuiceManager::OnEnable() {
    m_NormalFixedTimeStep = engine::Time::FixedDeltaTime();
}

void JuiceManager::JuiceIt(eJuice i_JuiceEvent) {
    const JuiceData* juice = JuiceItemDefinition.Find(i_JuiceEvent);
    // A moment without an entry plays nothing.
    if (!juice) return;
    m_DummyJuice = *juice;
    if (m_DummyJuice.DoHaptics)
        HapticManager::Instance()->Haptic(m_DummyJuice.HapticType, false, true);
    if (m_DummyJuice.DoShake) CameraBehaviour::Instance()->DoShakeRoutine(m_DummyJuice.ShakeData);
    if (m_DummyJuice.DoSlowMo) {
        // The replaced dip leaves the time scale where it stood.
        if (m_SlowMoRoutine.IsRunning()) StopRoutine(m_SlowMoRoutine);
        // The routine takes its data by value, so a later JuiceIt that overwrites m_DummyJuice
        // cannot alter a dip already under way.
        m_SlowMoRoutine = StartRoutine(SlowMoRoutine(m_DummyJuice.SlowMoData));
    }
}

void JuiceManager::PopupText(const engine::Vector3& i_StartPosition,
                             const engine::Vector3& i_EndPosition, std::string_view i_Text,
                             const engine::Color& i_Color, float i_Durration) {
    PopupText(ePoolType::PopupText, i_StartPosition, i_EndPosition, i_Text, i_Color, i_Durration);
}

void JuiceManager::PopupText(ePoolType i_PoolType, const engine::Vector3& i_StartPosition,
                             const engine::Vector3& i_EndPosition, std::string_view i_Text,
                             const engine::Color& i_Color, float i_Durration) {
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool->Dequeue(i_PoolType, i_StartPosition);
    if (!go) return;  // the pool said why
    QuillfenSDK::PopupText* popup = go->GetComponent<QuillfenSDK::PopupText>();
    if (!popup) {
        engine::Log::Error("JuiceManager.PopupText: the {} pool's object '{}' has no PopupText",
                           ToString(i_PoolType), go->Name());
        // Hand the object back, or the pool would be one short after each failed call.
        pool->Queue(i_PoolType, go);
        return;
    }
    popup->StartAnimation(i_StartPosition, i_EndPosition, i_Text, i_Color, i_Durration);
}

engine::Routine JuiceManager::SlowMoRoutine(SlowMoData data) {
    if (data.Delay > 0) co_await engine::WaitForSeconds(data.Delay);
    m_SlowMoTime = data.SlowMoDurration;
    // With a duration of zero or less the loop is skipped, which also avoids the division by zero
    // below.
    while (m_SlowMoTime > 0) {
        // For a 0.5 s dip with 0.375 s left, progress is 1 - 0.75 = 0.25. The time left is above 0
        // here, so the curve is never read at exactly 1.
        float m = data.SlowMoCurve.Evaluate(1.0f - m_SlowMoTime / data.SlowMoDurration);
        m_DummyMultiplier = m;
        engine::Time::SetTimeScale(m);
        if (m_DoPhysicsSlowmo) {
            float step = m_NormalFixedTimeStep * m;
            // With a normal step of 0.02 and a scale of 0.3 the step would be 0.006; a minimum of
            // 0.01 raises it to 0.01.
            if (m_LimitMinimumFixedTime) step = std::max(step, m_FixedTimeStepMin);
            engine::Time::SetFixedDeltaTime(step);
        }
        co_await engine::WaitForEndOfFrame();
        // Unscaled time keeps the countdown going even when the curve brings the time scale to 0.
        m_SlowMoTime -= engine::Time::UnscaledDeltaTime();
    }
    co_await engine::NextFrame();
    engine::Time::SetTimeScale(1);
    if (m_DoPhysicsSlowmo) engine::Time::SetFixedDeltaTime(m_NormalFixedTimeStep);
}

}  // namespace QuillfenSDK
