#pragma once
// SoundManagerBase: the game's sound effects and music. Effects play once,
// overlapping, on one source; the music loops on another. Both bend their
// pitch with the game's time scale (clamped to 0.4..1), so slow motion
// sounds slow.
//
// The player's settings act on what is heard: the effects switch silences
// new effects, the music switch and the two stored volumes set the volumes
// of the music and effects groups, read every frame so a change on the
// settings screen is heard at once; the audio system is told only when a
// group's volume differs from what it plays at.

#include "framework/extensions/serialized_dictionary.h"
#include "framework/singletons/singleton.h"
#include "gameplay/common/game_enums.h"
#include "platform/assets/asset_ref.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"

namespace QuillfenSDK {

struct SoundData {
    engine::AssetRef<engine::AudioClip> AudioClip;
    float Volume = 0.5f;

    static void Fields(engine::FieldTable<SoundData>& t) {
        t.Field("AudioClip", &SoundData::AudioClip).Field("Volume", &SoundData::Volume);
    }
};

class DictionarySounds : public SerializedDictionary<eSounds, SoundData> {};

class SoundManager;

class SoundManagerBase : public Singleton<SoundManager> {
  public:
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> SFXGameAudioSource;
    engine::Ref<engine::AudioSource> SFXUIAudioSource;
    DictionarySounds SoundEffects;

    static constexpr float kMinPitch = 0.4f;

    void PlaySoundFX(eSounds i_Sound);
    virtual void PlayMusic(const engine::AssetRef<engine::AudioClip>& i_AudioClip);
    virtual void PlayMusic();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  protected:
    SoundManagerBase() = default;
    SoundManagerBase(const SoundManagerBase&) = default;

  private:
    void ApplySettings();
};

}  // namespace QuillfenSDK
