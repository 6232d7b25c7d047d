/*
 * Connects the audio components and the clip asset to the names under which authored data refers
 * to them.
 */
#include "platform/audio/audio_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    // The strings are the names authored data uses, so changing one cuts existing data off from
    // its field. AudioSource befriends this function, which lets it take the addresses of private
    // members.
    registry.Add<AudioSource>()
        .Field("m_Clip", &AudioSource::m_Clip)
        .Field("m_Volume", &AudioSource::m_Volume)
        .Field("m_Pitch", &AudioSource::m_Pitch)
        .Field("m_Loop", &AudioSource::m_Loop)
        .Field("m_PlayOnAwake", &AudioSource::m_PlayOnAwake)
        .Field("m_Mute", &AudioSource::m_Mute)
        .Field("m_Group", &AudioSource::m_Group)
        .Field("m_Spatial", &AudioSource::m_Spatial);
    // No fields are listed because the listener's one member is run-time state.
    registry.Add<AudioListener>();
}

void RegisterAudioTypes(ComponentRegistry& registry, AssetDatabase& database) {
    RegisterAudioComponents(registry);
    RegisterAudioClipAsset(database);
}

}  // namespace engine
