/*
 * Counts this component in the audio facility while it is enabled and passes on its object's
 * position and rotation, at once on enabling and again at each late update.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace engine {

void AudioListener::OnEnable() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    audio->AddListener();
    m_Counted = true;
    if (audio->ListenerCount() == 2)
        Log::Warning("AudioListener on '{}': another listener is enabled; keep one per scene",
                     Name());
    OnLateUpdate();
}

void AudioListener::OnDisable() {
    AudioSystem* audio = AudioSystem::Current();
    // m_Counted pairs each removal with an earlier add: a listener enabled while there was no
    // facility was not counted, so it must not lower the count.
    if (m_Counted && audio) audio->RemoveListener();
    m_Counted = false;
}

void AudioListener::OnLateUpdate() {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->SetListener(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace engine
