#include "platform/audio/audio_listener.h"

#include "platform/audio/audio.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace engine {

void AudioListener::OnEnable() {
    if (!m_Counted) {
        m_Counted = true;
        if (++s_Enabled == 2)
            Log::Warning("AudioListener on '{}': another listener is enabled; keep one per scene",
                         Name());
    }
    OnLateUpdate();
}

void AudioListener::OnDisable() {
    if (m_Counted) --s_Enabled;
    m_Counted = false;
}

void AudioListener::OnLateUpdate() {
    if (Audio* audio = Audio::Current())
        audio->SetListener(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace engine
