#pragma once
// AudioClip: a sound held in memory as 16-bit samples, shared by every
// source that plays it.
//
// File: {"type": "AudioClip", "file": "sounds/shot.wav"}; the WAV is read
// when the asset loads, so a broken sound is one error line at load time
// (naming the asset and the WAV) and the clip counts as absent.
//
// Backends upload a clip the first time it plays and let go of their copy
// when the clip goes (each clip has a serial number that is never reused).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/field_table.h"
#include "platform/audio/wav_file.h"

namespace engine {

class AssetDatabase;

class AudioClip : public Asset {
  public:
    AudioClip();
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip made in code (generated tones in tests, procedural sounds).
    static std::shared_ptr<AudioClip> FromPcm(PcmData pcm, std::string name = "generated");
    // A clip straight from a WAV file; null with one error line naming
    // `name` when it can't be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file,
                                              const std::string& name);

    int Channels() const { return m_Pcm.channels; }
    int Frequency() const { return m_Pcm.frequency; }
    size_t Frames() const { return m_Decoded ? m_Pcm.Frames() : m_Frames; }
    // Length in seconds at pitch 1.
    float Length() const {
        return m_Pcm.frequency > 0 ? float(double(Frames()) / m_Pcm.frequency) : 0.0f;
    }
    // The samples. A clip from a sound asset reads its file's header when
    // the asset loads and its samples when first asked for them (by a sound
    // device; silent backends never ask), so a file that became unreadable
    // in between gives one error line and no samples.
    const PcmData& Pcm() const;
    // The WAV path given in the asset file (or the name given in code).
    const std::string& File() const { return m_File; }
    uint64_t Serial() const { return m_Serial; }

    static void Fields(FieldTable<AudioClip>& t) { t.Field("file", &AudioClip::m_File); }

  private:
    friend void RegisterAudioClipAsset(AssetDatabase& database);
    std::string m_File;
    mutable PcmData m_Pcm;
    // A clip described by its header, its samples still in the file.
    std::filesystem::path m_Path;
    size_t m_Frames = 0;
    mutable bool m_Decoded = true;
    uint64_t m_Serial;
};

void RegisterAudioClipAsset(AssetDatabase& database);

}  // namespace engine
