/*
 * Turns a component's authored settings into voices of the audio facility and keeps those voices
 * in line afterwards. The source holds voice ids, one for its own clip and a fixed array for
 * one-shots, while the facility owns the voices themselves. Volume, pitch, loop and mute setters
 * store a value and push it to the held voices; late updates push the position of placed sources.
 * Ids of ended voices may stay behind, since the facility ignores stale ones.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace engine {

AudioSource::~AudioSource() {
    // Stop() may already have run on disable or destroy; a repeat finds null ids and changes
    // nothing.
    Stop();
}

VoiceSettings AudioSource::Settings(float volume) const {
    VoiceSettings s;
    s.volume = volume;
    s.pitch = m_Pitch;
    s.group = m_Group;
    s.spatial = m_Spatial;
    // The transform is asked only once the component is created. Before that, a placed voice
    // starts at the default position and a later OnLateUpdate() moves it.
    if (m_Spatial && IsCreated()) s.position = GetTransform().Position();
    return s;
}

void AudioSource::ApplyToVoices() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    audio->SetVolume(m_Voice, Loudness());
    audio->SetPitch(m_Voice, m_Pitch);
    audio->SetLoop(m_Voice, m_Loop);
    for (const OneShot& o : m_OneShots) {
        // Each one-shot keeps its own scale, so its level relative to the source survives a volume
        // change: volume 0.5 with scale 0.4 plays at 0.2. Loop is not passed on, because one-shots
        // have to end by themselves.
        audio->SetVolume(o.voice, Loudness() * o.scale);
        audio->SetPitch(o.voice, m_Pitch);
    }
}

// The setters touch the playing voices only on a change: the sound manager
// sets the pitch of its sources every frame.
void AudioSource::SetVolume(float volume) {
    // NaN and infinity become 0 before clamping. The comparison uses the clamped value, so asking
    // for 3 on a source already at 1 counts as no change.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (v == m_Volume) return;
    m_Volume = v;
    ApplyToVoices();
}

void AudioSource::SetPitch(float pitch) {
    float p = std::isfinite(pitch)
                  ? std::clamp(pitch, AudioSystem::kMinPitch, AudioSystem::kMaxPitch)
                  : 1.0f;
    if (p == m_Pitch) return;
    m_Pitch = p;
    ApplyToVoices();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == m_Loop) return;
    m_Loop = loop;
    ApplyToVoices();
}

void AudioSource::SetMute(bool mute) {
    if (mute == m_Mute) return;
    // m_Volume is left alone: Loudness() gives 0 while muted, and the voices run on silently, so
    // unmuting brings them back at the old volume, further into their clips.
    m_Mute = mute;
    ApplyToVoices();
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    // Stopping first frees the old voice's slot for the new one. If the new voice can't start,
    // m_Voice becomes a null id and the source reads as not playing.
    audio->Stop(m_Voice);
    VoiceSettings s = Settings(Loudness());
    s.loop = m_Loop;
    m_Voice = audio->Play(m_Clip.Shared(), s);
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    audio->Stop(m_Voice);
    m_Voice = {};
    for (OneShot& o : m_OneShots) {
        audio->Stop(o.voice);
        o = {};
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !clip) return;
    float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
    // A free place, else the oldest one-shot gives way.
    OneShot* place = nullptr;
    for (OneShot& o : m_OneShots)
        if (!audio->IsPlaying(o.voice)) {
            place = &o;
            break;
        }
    if (!place) {
        place = &m_OneShots[0];
        audio->Stop(place->voice);
        std::rotate(m_OneShots.begin(), m_OneShots.begin() + 1, m_OneShots.end());
        place = &m_OneShots.back();
    }
    // When the facility can't start the voice, the id stored here is null, so the place counts as
    // free at the next call.
    place->voice = audio->Play(std::move(clip), Settings(Loudness() * scale));
    place->scale = scale;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return false;
    if (audio->IsPlaying(m_Voice)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [audio](const OneShot& o) { return audio->IsPlaying(o.voice); });
}

float AudioSource::Time() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->Time(m_Voice) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetTime(m_Voice, seconds);
}

void AudioSource::OnCreate() {
    // Authored values out of range are reported once and brought into range.
    if (!(m_Volume >= 0 && m_Volume <= 1)) {
        Log::Error("AudioSource on '{}': m_Volume {} is outside 0..1; using {}", Name(), m_Volume,
                   std::isfinite(m_Volume) ? std::clamp(m_Volume, 0.0f, 1.0f) : 0.0f);
        SetVolume(m_Volume);
    }
    // Written as a negated range test so that NaN is caught too, since comparisons with it are
    // false. The authored value is set aside because SetPitch() overwrites it and the message
    // gives both: 9 becomes 4, NaN becomes 1.
    if (!(m_Pitch >= AudioSystem::kMinPitch && m_Pitch <= AudioSystem::kMaxPitch)) {
        float pitch = m_Pitch;
        SetPitch(m_Pitch);
        Log::Error("AudioSource on '{}': m_Pitch {} is outside {}..{}; using {}", Name(), pitch,
                   AudioSystem::kMinPitch, AudioSystem::kMaxPitch, m_Pitch);
    }
    if (int(m_Group) < 0 || int(m_Group) >= kAudioGroupCount) {
        Log::Error(
            "AudioSource on '{}': m_Group {} is not a group (0 effects, 1 music); using "
            "effects",
            Name(), int(m_Group));
        m_Group = AudioGroup::Effects;
    }
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip.IsSet()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::OnLateUpdate() {
    if (!m_Spatial) return;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    Vector3 p = GetTransform().Position();
    audio->SetPosition(m_Voice, p);
    for (const OneShot& o : m_OneShots)
        audio->SetPosition(o.voice, p);
}

}  // namespace engine
