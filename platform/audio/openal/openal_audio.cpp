#include "platform/audio/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL has no extension header and no loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define ENGINE_AL_LOOPBACK 1
#endif
#if !defined(ALC_APIENTRY)
#define ALC_APIENTRY
#endif

#include <dlfcn.h>

#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/log/log.h"

namespace engine {

namespace {

using RenderFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

void SetWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// The ALSA library, which OpenAL Soft loads to look for a device, prints
// its own lines ("ALSA lib pcm.c: ... Unknown PCM default") on a machine
// without a sound card, whatever OpenAL's log level. Its error handler is
// replaced by a silent one before OpenAL loads it; the library is loaded
// here by name only (no build dependency) and stays loaded, so OpenAL gets
// the same copy with the handler in place. Without the library, nothing.
#ifdef __EMSCRIPTEN__
// A page's audio is the browser's: there is no ALSA to quiet, and dlopen aborts.
void SilenceAlsaLibrary() {}
#else
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void QuietAlsaLibraryErrors(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaLibrary() {
    using SetHandler = int (*)(AlsaErrorHandler);
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(&QuietAlsaLibraryErrors);
        return true;
    }();
    (void)done;
}
#endif

// Makes a context on an open device and makes it current; closes the
// device when that fails.
ALCcontext* MakeContext(ALCdevice* device, const ALCint* attributes, std::string* why) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        SetWhy(why, "the device refused a context");
        return nullptr;
    }
    return context;
}

}  // namespace

OpenAlAudio::OpenAlAudio(Engine& engine, ALCdevice* device, ALCcontext* context, bool loopback)
    : AudioSystem(engine), m_Device(device), m_Context(context), m_Loopback(loopback) {
    Bind();
    // Distances: a source at the reference distance is heard at full
    // volume, then fades the way nearby sounds do.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ApplyListener();
}

OpenAlAudio::~OpenAlAudio() {
    Bind();
    for (unsigned& s : m_Sources) {
        if (!s) continue;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(1, &s);
        s = 0;
    }
    for (auto& [serial, buffer] : m_Buffers)
        alDeleteBuffers(1, &buffer);
    m_Buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_Context);
    alcCloseDevice(m_Device);
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenDefault(Engine& engine, std::string* why) {
    // The libraries print their own lines about a missing device; our
    // warning says it once. A level set by the user (looking into a sound
    // problem) leaves both libraries' messages alone.
    if (!std::getenv("ALSOFT_LOGLEVEL")) {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        SilenceAlsaLibrary();
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        SetWhy(why, "no output device could be opened");
        return nullptr;
    }
    ALCcontext* context = MakeContext(device, nullptr, why);
    if (!context) return nullptr;
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(engine, device, context, false));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(Engine& engine, int frequency,
                                                       std::string* why) {
#if !defined(ENGINE_AL_LOOPBACK)
    (void)engine;
    (void)frequency;
    SetWhy(why, "the OpenAL library has no loopback device");
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        SetWhy(why, "the OpenAL library has no loopback device");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        SetWhy(why, "the loopback device could not be opened");
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = MakeContext(device, attributes, why);
    if (!context) return nullptr;
    auto audio = std::unique_ptr<OpenAlAudio>(new OpenAlAudio(engine, device, context, true));
    audio->m_Render = reinterpret_cast<void*>(render);
    return audio;
#endif
}

std::unique_ptr<AudioSystem> OpenAlAudio::OpenOrSilent(Engine& engine) {
    std::string why;
    if (auto audio = OpenDefault(engine, &why)) return audio;
    Log::Warning("No sound device ({}); the game runs silent", why);
    return std::make_unique<NullAudio>(engine);
}

void OpenAlAudio::Bind() const {
    if (alcGetCurrentContext() != m_Context) alcMakeContextCurrent(m_Context);
}

void OpenAlAudio::RenderSamples(int16_t* out, int frames) {
    if (!m_Loopback || !m_Render || frames <= 0) return;
    Bind();
    reinterpret_cast<RenderFn>(m_Render)(m_Device, out, frames);
}

unsigned OpenAlAudio::BufferFor(const AudioClip& clip) {
    auto it = m_Buffers.find(clip.Serial());
    if (it != m_Buffers.end()) return it->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const PcmData& pcm = clip.Pcm();
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.frequency);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Sound '{}': the audio device refused its samples", clip.File());
        if (buffer) alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    m_Buffers.emplace(clip.Serial(), buffer);  // a refused clip is not tried again
    return buffer;
}

void OpenAlAudio::ForgetClip(uint64_t serial) {
    auto it = m_Buffers.find(serial);
    if (it == m_Buffers.end()) return;
    Bind();
    if (it->second) alDeleteBuffers(1, &it->second);
    m_Buffers.erase(it);
}

bool OpenAlAudio::StartVoice(int slot, const Voice& voice) {
    Bind();
    unsigned& source = m_Sources[slot];
    if (!source) {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            source = 0;
            return false;
        }
    }
    unsigned buffer = BufferFor(*voice.clip);
    if (!buffer) return false;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    ApplyVoice(slot, voice);
    if (voice.settings.startTime > 0) alSourcef(source, AL_SEC_OFFSET, voice.settings.startTime);
    alSourcePlay(source);
    return true;
}

void OpenAlAudio::StopVoice(int slot) {
    unsigned source = m_Sources[slot];
    if (!source) return;
    Bind();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // so the clip's buffer can be deleted
}

void OpenAlAudio::ApplyVoice(int slot, const Voice& voice) {
    unsigned source = m_Sources[slot];
    if (!source) return;
    Bind();
    const VoiceSettings& s = voice.settings;
    alSourcef(source, AL_GAIN, Gain(voice));
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // Stereo clips are never placed: OpenAL plays them straight anyway.
    bool placed = s.spatial && voice.clip && voice.clip->Channels() == 1;
    alSourcei(source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, placed ? 1.0f : 0.0f);
    if (placed)
        alSource3f(source, AL_POSITION, s.position.x, s.position.y, -s.position.z);
    else
        alSource3f(source, AL_POSITION, 0, 0, 0);
}

void OpenAlAudio::SeekVoice(int slot, double seconds) {
    if (unsigned source = m_Sources[slot]) {
        Bind();
        alSourcef(source, AL_SEC_OFFSET, float(seconds));
    }
}

bool OpenAlAudio::AdvanceVoice(int slot, Voice& voice, float) {
    unsigned source = m_Sources[slot];
    if (!source) return false;
    Bind();
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED || state == AL_INITIAL) return false;
    ALfloat t = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &t);
    voice.time = t;
    return true;
}

double OpenAlAudio::VoiceTime(int slot, const Voice& voice) const {
    unsigned source = m_Sources[slot];
    if (!source) return voice.time;
    Bind();
    ALfloat t = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &t);
    return t;
}

void OpenAlAudio::ApplyListener() {
    Bind();
    const Vector3& p = ListenerPosition();
    const Quaternion& q = ListenerRotation();
    Vector3 forward = q * Vector3(0, 0, 1);
    Vector3 up = q * Vector3(0, 1, 0);
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);  // the master volume is in each voice's gain
}

}  // namespace engine
