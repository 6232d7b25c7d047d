#pragma once
// AudioSource: a component that plays sounds through the audio facility.
//
// Its own clip plays with Play() (from the start, replacing what it
// played) and, with play-on-awake, whenever the source is enabled. One-shots
// overlap: each PlayOneShot is a voice of its own, scaled by the given volume
// and by the source's volume, and follows the source's pitch while it plays,
// so slowing the game bends every sound it has going. Stop() ends them all;
// so does disabling or destroying the source.
//
// Placed sources (m_Spatial, mono clips) are heard from their object's
// position; others play straight to the speakers.
//
// Fields: m_Clip (an AudioClip asset), m_Volume 0..1, m_Pitch (0.01..4),
// m_Loop, m_PlayOnAwake, m_Mute, m_Group (0 effects, 1 music), m_Spatial.

#include <array>
#include <memory>

#include "platform/assets/asset_ref.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace engine {

class ComponentRegistry;

class AudioSource : public Component {
  public:
    // One-shots a source keeps track of at once; a further one takes the
    // place of its oldest.
    static constexpr int kMaxOneShots = 16;

    AudioSource() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const AssetRef<AudioClip>& Clip() const { return m_Clip; }
    // Takes effect at the next Play(); what plays now goes on.
    void SetClip(AssetRef<AudioClip> clip) { m_Clip = std::move(clip); }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_Clip = AssetRef<AudioClip>(std::move(clip)); }

    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    AudioGroup Group() const { return m_Group; }
    void SetGroup(AudioGroup group) { m_Group = group; }
    bool Spatial() const { return m_Spatial; }
    void SetSpatial(bool spatial) { m_Spatial = spatial; }

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1.0f) {
        PlayOneShot(std::shared_ptr<const AudioClip>(clip.Shared()), volumeScale);
    }
    // True while its clip or any of its one-shots is playing.
    bool IsPlaying() const;
    // Seconds into its own clip (0 when that is not playing).
    float Time() const;
    void SetTime(float seconds);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

  private:
    friend void RegisterAudioComponents(ComponentRegistry& registry);
    struct OneShot {
        VoiceId voice;
        float scale = 1;
    };
    VoiceSettings Settings(float volume) const;
    float Loudness() const { return m_Mute ? 0.0f : m_Volume; }
    void ApplyToVoices();

    AssetRef<AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    bool m_Mute = false;
    AudioGroup m_Group = AudioGroup::Effects;
    bool m_Spatial = false;

    VoiceId m_Voice;
    std::array<OneShot, kMaxOneShots> m_OneShots{};
};

}  // namespace engine
