#pragma once
// WebHaptics: pulses as the phone's vibration through the browser's
// Vibration API, where the browser has it (not every one does; a pulse then
// reaches no device and is a debug line, as with no controller on the
// desktop). A vibration has one strength, so a pulse is only its length.

#include "platform/haptics/haptics.h"

namespace engine {

class WebHaptics : public Haptics {
  public:
    WebHaptics();
    // One device when the browser can vibrate, else none.
    int ControllerCount() override { return m_CanVibrate ? 1 : 0; }

  protected:
    int Rumble(const HapticPulse& pulse, int controller) override;

  private:
    bool m_CanVibrate = false;
};

}  // namespace engine
