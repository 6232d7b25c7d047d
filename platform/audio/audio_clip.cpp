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
            if (path && ReadWav(*path, clip->m_Pcm, why)) return clip;
            ctx.Fail("'" + clip->m_File + "': " + why);
            return nullptr;
        });
}

}  // namespace engine
