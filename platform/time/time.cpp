/*
 * Defines the fallback time state and the setters that limit what they store.
 */
#include "platform/time/time.h"

#include "platform/log/log.h"

namespace engine {

TimeState Time::s_Default;

void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must be zero or positive (got {}); using 0", scale);
        scale = 0.0f;
    }
    S().timeScale = scale > kMaxTimeScale ? kMaxTimeScale : scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    S().fixedDeltaTime = seconds > kMinFixedDeltaTime ? seconds : kMinFixedDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    S().maximumDeltaTime = seconds > 0.001f ? seconds : 0.001f;
}

}  // namespace engine
