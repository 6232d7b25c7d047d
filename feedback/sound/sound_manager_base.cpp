#include "feedback/sound/sound_manager_base.h"

#include <algorithm>
#include <cmath>

#include "feedback/sound/sound_manager.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "gameplay/common/sound_fx.h"
#include "platform/audio/audio_system.h"
#include "platform/time/time.h"

namespace QuillfenSDK {
namespace {

// Setting a group's volume walks every voice, so only a change is passed on.
// The audio system keeps volumes within 0..1 (anything else as 0): compare
// with what it would keep.
void SetGroupVolumeIfChanged(engine::AudioSystem& audio, engine::AudioGroup group, float volume) {
    const float kept = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (audio.GroupVolume(group) != kept) audio.SetGroupVolume(group, kept);
}

}  // namespace

void SoundManagerBase::OnEnable() {
    // Gameplay and the game manager ask for sounds through these hooks; they
    // point here only while this manager is enabled, so a hook never
    // outlives the manager it calls.
    SoundFX::Play = [](eSounds s) {
        if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(s);
    };
    GameManager::PlayMusic = [] {
        if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlayMusic();
    };
    // Clips load here, not at their first play in the middle of a launch.
    for (auto& [sound, data] : SoundEffects)
        data.AudioClip.Shared();
    if (engine::AudioSource* music = MusicSource.Get()) music->Clip().Shared();
    ApplySettings();
}

void SoundManagerBase::OnDisable() {
    Singleton<SoundManager>::OnDisable();
    SoundFX::Play = nullptr;
    GameManager::PlayMusic = nullptr;
}

void SoundManagerBase::OnUpdate() {
    float pitch = engine::math::Clamp(engine::Time::TimeScale(), kMinPitch, 1.0f);
    if (engine::AudioSource* music = MusicSource.Get()) music->SetPitch(pitch);
    if (engine::AudioSource* sfx = SFXGameAudioSource.Get()) sfx->SetPitch(pitch);
    ApplySettings();
}

void SoundManagerBase::ApplySettings() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return;
    StorageManager* storage = StorageManager::Instance();
    SetGroupVolumeIfChanged(*audio, engine::AudioGroup::Music,
                            storage->IsMusicOn() ? storage->MusicVolume() : 0.0f);
    SetGroupVolumeIfChanged(*audio, engine::AudioGroup::Effects, storage->SFXVolume());
}

void SoundManagerBase::PlaySoundFX(eSounds i_Sound) {
    if (!StorageManager::Instance()->IsSFXOn()) return;
    const SoundData* data = SoundEffects.Find(i_Sound);
    if (!data) return;
    if (engine::AudioSource* sfx = SFXGameAudioSource.Get())
        sfx->PlayOneShot(data->AudioClip, data->Volume);
}

void SoundManagerBase::PlayMusic(const engine::AssetRef<engine::AudioClip>& i_AudioClip) {
    engine::AudioSource* music = MusicSource.Get();
    if (!music) return;
    music->SetClip(i_AudioClip);
    music->Play();
}

void SoundManagerBase::PlayMusic() {
    if (engine::AudioSource* music = MusicSource.Get()) music->Play();
}

}  // namespace QuillfenSDK
