#pragma once
// AudioSystem: the sound facility. It joins the engine context open when it
// is made; sources and listeners reach it through AudioSystem::Current().
//
// It plays voices: one clip at a volume, pitch and group, looping or not,
// placed in the world or not. A voice is named by a VoiceId that goes stale
// when the voice ends, so a source asking about a finished one-shot gets
// "not playing", never another voice that took the slot. Voices come from a
// fixed table; when it is full a new voice takes the place of the oldest
// voice that does not loop.
//
// Loudness: voice volume x its group's volume (effects, music) x the master
// volume, each 0..1, so settings can scale or mute a whole group.
//
// Backends: audio/openal (OpenAL Soft, a device or a loopback device that
// renders into memory) and audio/null (headless: nothing is heard, but
// voices keep time at their pitch and end when their clip does, frame by
// frame, exactly as a device would play them).
//
// Time: at the end of each frame (FrameEnd hook) the facade moves voices on
// by the frame's real duration and frees the ones that ended.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/loop/engine.h"
#include "platform/math/math.h"

namespace engine {

class AudioClip;

enum class AudioGroup : int { Effects = 0, Music = 1 };
inline constexpr int kAudioGroupCount = 2;

struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    bool IsNull() const { return generation == 0; }
};

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
    // Placed in the world (mono clips only): heard from `position` by the
    // listener. Otherwise it plays straight to the speakers.
    bool spatial = false;
    Vector3 position{0, 0, 0};
    float startTime = 0;  // seconds into the clip
};

class AudioSystem {
  public:
    static constexpr int kMaxVoices = 64;
    // Pitch is kept inside this range: devices refuse 0 and below.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 4.0f;

    explicit AudioSystem(Engine& engine);
    virtual ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current() { return EngineContext::Current().audio; }
    // True when nothing is heard (the null backend).
    virtual bool Silent() const = 0;

    // Starts a voice; a null id when the clip is null or empty or no voice
    // can be had.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    // Seconds into the voice's clip (0 when it is not playing).
    float Time(VoiceId id) const;
    void SetTime(VoiceId id, float seconds);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPosition(VoiceId id, const Vector3& position);
    int PlayingCount() const;

    float MasterVolume() const { return m_Master; }
    void SetMasterVolume(float volume);
    float GroupVolume(AudioGroup group) const { return m_Groups[size_t(group)]; }
    void SetGroupVolume(AudioGroup group, float volume);

    // Where the game is heard from: the enabled AudioListener's object, or,
    // with none, the camera that drew the frame.
    void SetListener(const Vector3& position, const Quaternion& rotation);
    const Vector3& ListenerPosition() const { return m_ListenerPosition; }
    const Quaternion& ListenerRotation() const { return m_ListenerRotation; }

    // Moves voices on by `seconds` of real time and frees the ended ones.
    // The FrameEnd hook calls it; tests may call it directly.
    void Update(float seconds);

    // Listeners enabled (a scene should have one; the second says so).
    int ListenerCount() const { return m_Listeners; }
    void AddListener() { ++m_Listeners; }
    void RemoveListener() { --m_Listeners; }

    // A clip is going: every backend drops its copy. Clips are shared by
    // the whole process (the asset database outlives sessions), so every
    // live facility is asked, whichever context it belongs to.
    static void ForgetClipEverywhere(uint64_t serial);

  protected:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double time = 0;     // seconds into the clip
        uint64_t order = 0;  // start order, for taking the oldest
        uint32_t generation = 0;
        bool active = false;
    };
    // Effective loudness of a voice: its volume x group x master.
    float Gain(const Voice& v) const;
    const Voice& VoiceAt(int slot) const { return m_Voices[size_t(slot)]; }

    // Backend: false when the voice can't start (it is not kept).
    virtual bool StartVoice(int slot, const Voice& voice) = 0;
    virtual void StopVoice(int slot) = 0;
    // Gain, pitch, loop and position of a playing voice changed.
    virtual void ApplyVoice(int slot, const Voice& voice) = 0;
    virtual void SeekVoice(int slot, double seconds) = 0;
    // Moves a voice on by `seconds` and updates voice.time; false when it
    // ended. The default keeps time as a device would (the null backend).
    virtual bool AdvanceVoice(int slot, Voice& voice, float seconds);
    // The current time of a playing voice, for backends that know better.
    virtual double VoiceTime(int slot, const Voice& voice) const { return voice.time; }
    virtual void ApplyListener() {}
    virtual void ForgetClip(uint64_t serial) {}

  private:
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Release(int slot);
    void ApplyAll();

    Engine& m_Engine;
    Engine::HookId m_Hook = 0;
    std::array<Voice, kMaxVoices> m_Voices;
    uint64_t m_NextOrder = 1;
    float m_Master = 1;
    std::array<float, kAudioGroupCount> m_Groups{1, 1};
    Vector3 m_ListenerPosition{0, 0, 0};
    Quaternion m_ListenerRotation{1, 0, 0, 0};
    bool m_WarnedFull = false;
    int m_Listeners = 0;
    ContextSlot<&EngineContext::audio> m_Context{this};
};

}  // namespace engine
