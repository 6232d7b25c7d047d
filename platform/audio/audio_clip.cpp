/*
 * Builds clips along two paths: from samples already in memory, or from an asset record, where
 * loading reads just the WAV header and the samples follow on first demand. m_Decoded tells the
 * two states apart, and until it is set the frame count comes from the header. Each clip's serial
 * ties it to the copies held by audio facilities, which the destructor has them drop.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>

#include "platform/assets/asset_database.h"
#include "platform/audio/audio_system.h"
#include "platform/log/log.h"

namespace engine {

namespace {
std::atomic<uint64_t> s_NextSerial{1};
}

AudioClip::AudioClip() : m_Serial(s_NextSerial++) {}

AudioClip::~AudioClip() {
    AudioSystem::ForgetClipEverywhere(m_Serial);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(PcmData pcm, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_Pcm = std::move(pcm);
    clip->m_File = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file,
                                              const std::string& name) {
    PcmData pcm;
    std::string why;
    if (!ReadWav(file, pcm, why)) {
        Log::Error("Sound '{}': {}", name, why);
        return nullptr;
    }
    return FromPcm(std::move(pcm), name);
}

const PcmData& AudioClip::Pcm() const {
    if (!m_Decoded) {
        // Set before the read, so a failed file is tried and reported once; later calls return the
        // emptied samples without touching the disk.
        m_Decoded = true;
        std::string why;
        if (!ReadWav(m_Path, m_Pcm, why)) {
            Log::Error("Sound '{}': {}; it stays silent", m_File, why);
            m_Pcm.samples.clear();
        }
    }
    return m_Pcm;
}

void RegisterAudioClipAsset(AssetDatabase& database) {
    database.RegisterType<AudioClip>(
        "AudioClip", [](const Json& doc, ReadContext& ctx) -> std::shared_ptr<Asset> {
            auto clip = std::make_shared<AudioClip>();
            if (!RecordFields<AudioClip>().Read(*clip, doc, ctx, {"type"})) return nullptr;
            ReadContext::Step step(ctx, "file");
            if (clip->m_File.empty()) {
                ctx.Fail("expected the path of a WAV file inside the resources folder");
                return nullptr;
            }
            AssetDatabase& db = ctx.Database() ? *ctx.Database() : AssetDatabase::Global();
            std::string why;
            auto path = db.Resolve(clip->m_File, &why);
            WavInfo info;
            // Whichever step fails leaves its reason in `why`, so the one failure message below
            // serves both.
            if (path && ReadWavHeader(*path, info, why)) {
                clip->m_Path = *path;
                // These header values let Length() answer without samples: 88200 frames at 44100
                // Hz give 2 seconds. Clearing m_Decoded makes Frames() use m_Frames and makes the
                // first Pcm() call read the file.
                clip->m_Pcm.channels = info.channels;
                clip->m_Pcm.frequency = info.frequency;
                clip->m_Frames = info.frames;
                clip->m_Decoded = false;
                return clip;
            }
            ctx.Fail("'" + clip->m_File + "': " + why);
            return nullptr;
        });
}

}  // namespace engine
