/*
 * Keeps the table of voices and leaves the sound itself to a backend behind virtual calls. Play()
 * picks a slot, fills it and asks the backend to start it; later calls go through Find(), which
 * turns stale ids away, and Release() ends a voice. Update() runs at the end of each frame, moves
 * the voices on and releases those that ended. Group and master volumes are part of each voice's
 * gain, so changing one reapplies all active voices.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"

namespace engine {

namespace {

// Generations count up across every facility, so an id from one never names
// a voice of another (a source may outlive the session it played in).
uint32_t s_NextGeneration = 1;

std::vector<AudioSystem*>& Live() {
    // Built on first use, so the list exists by the time the first facility adds itself, whatever
    // the order of static initialisation.
    static std::vector<AudioSystem*> live;
    return live;
}

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, AudioSystem::kMinPitch, AudioSystem::kMaxPitch) : 1.0f;
}
// Play() relies on this: Gain() indexes m_Groups by the group without a check of its own. A pitch
// of 0 becomes 0.01, and a NaN pitch becomes 1.
void Sanitize(VoiceSettings& s) {
    s.volume = Clamp01(s.volume);
    s.pitch = ClampPitch(s.pitch);
    if (!std::isfinite(s.startTime) || s.startTime < 0) s.startTime = 0;
    if (int(s.group) < 0 || int(s.group) >= kAudioGroupCount) s.group = AudioGroup::Effects;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : m_Engine(engine) {
    Live().push_back(this);
    m_Hook = m_Engine.AddHook(FramePhase::FrameEnd, [this] { Update(Time::UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    // The hook's lambda captures this object, so it has to go before the object does.
    m_Engine.RemoveHook(m_Hook);
    auto& live = Live();
    // Must come before the voices are cleared. Dropping a clip's last reference runs its
    // destructor, which calls ForgetClip() on every listed facility, and this one's backend part
    // is already destroyed.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Backends stop their voices in their own destructors; the clips are
    // let go here.
    for (Voice& v : m_Voices)
        v = Voice{};
}

void AudioSystem::ForgetClipEverywhere(uint64_t serial) {
    for (AudioSystem* a : Live())
        a->ForgetClip(serial);
}

float AudioSystem::Gain(const Voice& v) const {
    return v.settings.volume * m_Groups[size_t(v.settings.group)] * m_Master;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    if (id.IsNull() || id.slot >= m_Voices.size()) return nullptr;
    Voice& v = m_Voices[id.slot];
    // Both tests are needed. A released slot keeps its generation until it is reused, so `active`
    // rules out an ended voice, while the generation rules out a newcomer: after slot 3 passes
    // from generation 10 to 17, the id {3, 10} finds nothing.
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->Find(id);
}

VoiceId AudioSystem::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // Refused before a slot is looked for, so an empty clip never pushes out a playing voice.
    if (!clip || clip->Frames() == 0) return {};
    int slot = -1;
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (!m_Voices[size_t(i)].active) slot = i;
    if (slot < 0) {
        // Full: the oldest voice that ends by itself makes room.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kMaxVoices; ++i) {
            const Voice& v = m_Voices[size_t(i)];
            // Order grows with each start, so the smallest is the oldest. Among a looping voice of
            // order 5 and others of orders 8 and 12, the one with 8 gives way.
            if (!v.settings.loop && v.order < oldest) oldest = v.order, slot = i;
        }
        if (slot < 0) {
            if (!m_WarnedFull)
                Log::Warning("Audio: all {} voices are looping; a new sound is not played",
                             kMaxVoices);
            // Not cleared again, so the warning appears once per facility however many sounds are
            // turned away.
            m_WarnedFull = true;
            return {};
        }
        Release(slot);
    }
    Voice& v = m_Voices[size_t(slot)];
    v.clip = std::move(clip);
    v.settings = settings;
    Sanitize(v.settings);
    // A start at or past the end falls back to the beginning: 3 seconds into a 2 second clip plays
    // from 0. Sanitize() has already dealt with negative and non-finite times.
    if (v.settings.startTime >= v.clip->Length()) v.settings.startTime = 0;
    v.time = v.settings.startTime;
    v.order = m_NextOrder++;
    v.generation = s_NextGeneration++;
    // Generation 0 means "no voice", so when the 32-bit counter wraps it skips to 1.
    if (s_NextGeneration == 0) s_NextGeneration = 1;
    v.active = true;
    // The slot is complete before the backend sees it. If the start fails, wiping the slot drops
    // the clip reference; a voice released to make room is not brought back.
    if (!StartVoice(slot, v)) {
        v = Voice{};
        return {};
    }
    return VoiceId{uint32_t(slot), v.generation};
}

void AudioSystem::Release(int slot) {
    // The backend stops while the slot still holds the clip, because the reset below may destroy
    // it.
    StopVoice(slot);
    Voice& v = m_Voices[size_t(slot)];
    v.active = false;
    v.clip.reset();  // may free the clip, which asks backends to drop it
}

void AudioSystem::Stop(VoiceId id) {
    if (Find(id)) Release(int(id.slot));
}

void AudioSystem::StopAll() {
    for (int i = 0; i < kMaxVoices; ++i)
        if (m_Voices[size_t(i)].active) Release(i);
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

float AudioSystem::Time(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? float(VoiceTime(int(id.slot), *v)) : 0.0f;
}

void AudioSystem::SetTime(VoiceId id, float seconds) {
    Voice* v = Find(id);
    if (!v || !std::isfinite(seconds)) return;
    // The very end is allowed: the voice stays active after such a seek, and by default the next
    // Update() ends it or, if it loops, wraps it round.
    double t = std::clamp(double(seconds), 0.0, double(v->clip->Length()));
    v->time = t;
    SeekVoice(int(id.slot), t);
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->settings.volume = Clamp01(volume);
        ApplyVoice(int(id.slot), *v);
    }
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) {
        v->settings.pitch = ClampPitch(pitch);
        ApplyVoice(int(id.slot), *v);
    }
}

void AudioSystem::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) {
        v->settings.loop = loop;
        ApplyVoice(int(id.slot), *v);
    }
}

void AudioSystem::SetPosition(VoiceId id, const Vector3& position) {
    if (Voice* v = Find(id)) {
        v->settings.position = position;
        ApplyVoice(int(id.slot), *v);
    }
}

int AudioSystem::PlayingCount() const {
    return int(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioSystem::ApplyAll() {
    for (int i = 0; i < kMaxVoices; ++i)
        if (m_Voices[size_t(i)].active) ApplyVoice(i, m_Voices[size_t(i)]);
}

void AudioSystem::SetMasterVolume(float volume) {
    m_Master = Clamp01(volume);
    ApplyAll();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    size_t g = size_t(group);
    // A negative group converts to a huge size_t, so this one comparison rejects both ends of the
    // range.
    if (g >= m_Groups.size()) return;
    m_Groups[g] = Clamp01(volume);
    ApplyAll();
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
    m_ListenerPosition = position;
    m_ListenerRotation = rotation;
    ApplyListener();
}

bool AudioSystem::AdvanceVoice(int, Voice& v, float seconds) {
    // Pitch scales the clock: half a second at pitch 2 moves one second into the clip.
    v.time += double(seconds) * v.settings.pitch;
    double length = v.clip->Length();
    if (v.time < length) return true;
    if (!v.settings.loop) return false;
    // The remainder, not a restart at 0, keeps a loop in time, and it copes with a step longer
    // than the clip: 5 seconds in a 2 second clip lands at 1.
    v.time = std::fmod(v.time, length);
    return true;
}

void AudioSystem::Update(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Without a listener component the game is heard from the camera that drew.
    if (m_Listeners == 0)
        if (Renderer* r = Renderer::Current(); r && r->View().valid)
            SetListener(r->View().position, r->View().rotation);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = m_Voices[size_t(i)];
        // The table has a fixed size, so releasing a slot here does not shift the ones still to be
        // visited.
        if (v.active && !AdvanceVoice(i, v, seconds)) Release(i);
    }
}

}  // namespace engine
