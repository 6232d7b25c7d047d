#pragma once
// OpenAlAudio: sound through OpenAL Soft.
//
// OpenDefault opens the system's output device; OpenLoopback opens a
// device that plays into memory (tests render a stretch of sound with
// RenderSamples and measure it). OpenOrSilent is what the game uses: the
// default device, or, on a machine without one, one warning line and the
// null backend, so the game runs silent instead of failing.
//
// Coordinates: ours are left-handed (+Z forward), OpenAL's right-handed
// (-Z forward); positions and directions are mirrored in Z on the way.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_system.h"

// OpenAL Soft's own names for its device and context types.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlAudio : public AudioSystem {
  public:
    // Null with the reason in `why` when no device can be opened.
    static std::unique_ptr<OpenAlAudio> OpenDefault(Engine& engine, std::string* why = nullptr);
    // Stereo 16-bit output at `frequency`, rendered on demand.
    static std::unique_ptr<OpenAlAudio> OpenLoopback(Engine& engine, int frequency = 44100,
                                                     std::string* why = nullptr);
    static std::unique_ptr<AudioSystem> OpenOrSilent(Engine& engine);

    ~OpenAlAudio() override;
    bool Silent() const override { return false; }
    bool IsLoopback() const { return m_Loopback; }
    // Loopback only: mixes the next `frames` stereo frames into out
    // (2 x frames samples).
    void RenderSamples(int16_t* out, int frames);

  protected:
    bool StartVoice(int slot, const Voice& voice) override;
    void StopVoice(int slot) override;
    void ApplyVoice(int slot, const Voice& voice) override;
    void SeekVoice(int slot, double seconds) override;
    bool AdvanceVoice(int slot, Voice& voice, float seconds) override;
    double VoiceTime(int slot, const Voice& voice) const override;
    void ApplyListener() override;
    void ForgetClip(uint64_t serial) override;

  private:
    OpenAlAudio(Engine& engine, ALCdevice_struct* device, ALCcontext_struct* context,
                bool loopback);
    void Bind() const;
    unsigned BufferFor(const AudioClip& clip);

    ALCdevice_struct* m_Device;
    ALCcontext_struct* m_Context;
    bool m_Loopback;
    unsigned m_Sources[kMaxVoices] = {};
    std::unordered_map<uint64_t, unsigned> m_Buffers;  // clip serial -> buffer
    void* m_Render = nullptr;                          // alcRenderSamplesSOFT
};

}  // namespace engine
