#pragma once
// JuiceManager: one call plays the feedback configured for a named moment:
// a haptic pulse, a camera shake and a slow-motion dip of the time scale.
// The dip is timed in real time, so it does not stretch with its own
// slowing; a new dip stops the running one where it stands and restores the
// time scale (and the physics step, when it shortens it) when it ends.

#include <string_view>

#include "feedback/juice/juice_data.h"
#include "framework/pool/e_pool_type.h"
#include "framework/singletons/singleton.h"
#include "platform/routines/routine.h"

namespace QuillfenSDK {

class JuiceManager : public Singleton<JuiceManager> {
  public:
    DictionaryJuiceTypeListJuiceConfig JuiceItemDefinition;
    JuiceData m_DummyJuice;
    engine::RoutineHandle m_SlowMoRoutine;
    float m_NormalFixedTimeStep = 0.02f;
    bool m_DoPhysicsSlowmo = false;
    bool m_LimitMinimumFixedTime = true;
    float m_FixedTimeStepMin = 0.01f;
    float m_SlowMoTime = 0;
    float m_DummyMultiplier = 0;

    void JuiceIt(eJuice i_JuiceEvent);
    // A floating text from the PopupText pool (or the one given), rising
    // from start to end over the duration.
    void PopupText(const engine::Vector3& i_StartPosition, const engine::Vector3& i_EndPosition,
                   std::string_view i_Text, const engine::Color& i_Color, float i_Durration);
    void PopupText(ePoolType i_PoolType, const engine::Vector3& i_StartPosition,
                   const engine::Vector3& i_EndPosition, std::string_view i_Text,
                   const engine::Color& i_Color, float i_Durration);

    void OnEnable() override;

  private:
    engine::Routine SlowMoRoutine(SlowMoData data);
};

}  // namespace QuillfenSDK
