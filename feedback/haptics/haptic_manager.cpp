#include "feedback/haptics/haptic_manager.h"

#include "framework/managers/managers_base.h"
#include "framework/storage/storage_manager.h"
#include "input/input_manager.h"
#include "platform/time/time.h"

namespace QuillfenSDK {

void HapticManager::Haptic(engine::HapticKind i_Haptic, bool defaultToRegularVibrate,
                           bool allowVibrationOnLegacyDevices) {
    Managers::Instance();  // the registry stands (made empty when the scene has none)
    if (!StorageManager::Instance()->IsVibrationOn()) return;
    float now = engine::Time::GameTime();
    // A suppressed call does not move the window.
    if (now - m_LastHapticTriggerTime < kMinInterval) return;
    m_LastHapticTriggerTime = now;
    engine::Haptics* haptics = engine::Haptics::Current();
    if (!haptics) return;
    bool gamePad = InputManager::Instance()->IsUsingGamePad;
    engine::HapticOptions options;
    options.fallbackToVibrate = defaultToRegularVibrate;
    options.rumbleControllers = gamePad || allowVibrationOnLegacyDevices;
    options.controller = -1;
    haptics->Play(i_Haptic, options);
}

}  // namespace QuillfenSDK
