#pragma once
// HapticManager: the game's haptic pulses, at most one every 0.25 s of game
// time, only while the player's vibration switch is on. Pulses rumble game
// controllers when the player is using one.

#include "framework/singletons/singleton.h"
#include "platform/haptics/haptics.h"

namespace QuillfenSDK {

class HapticManager : public Singleton<HapticManager> {
  public:
    static constexpr float kMinInterval = 0.25f;

    // Game time of the last pulse played.
    float m_LastHapticTriggerTime = 0;

    void Haptic(engine::HapticKind i_Haptic, bool defaultToRegularVibrate,
                bool allowVibrationOnLegacyDevices);
};

}  // namespace QuillfenSDK
