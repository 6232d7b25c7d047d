#include "platform/haptics/web/web_haptics.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/haptics/device_haptics.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, BrowserCanVibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// False when the browser refused (no user gesture yet, vibration turned off).
EM_JS(int, BrowserVibrate, (int ms), {
    try { return navigator.vibrate(ms) ? 1 : 0; } catch (e) { return 0; }
});
// clang-format on

}  // namespace

WebHaptics::WebHaptics() : m_CanVibrate(BrowserCanVibrate() != 0) {}

int WebHaptics::Rumble(const HapticPulse& pulse, int controller) {
    if (!m_CanVibrate || controller > 0 || pulse.seconds <= 0) return 0;
    int ms = std::clamp(static_cast<int>(pulse.seconds * 1000 + 0.5f), 1, 5000);
    return BrowserVibrate(ms);
}

std::unique_ptr<Haptics> OpenDeviceHaptics(Engine&) {
    return std::make_unique<WebHaptics>();
}

}  // namespace engine
