#pragma once
// WAV files: the RIFF/WAVE reader behind audio clips and the writer the
// sound generators use.
//
// Read: PCM at 8, 16, 24 or 32 bits and 32-bit float, mono or stereo, plain
// or in the extensible header; everything becomes interleaved 16-bit
// samples. A file that is not a WAV, is cut short or holds something else
// is refused with the reason, never half-read. Write: 16-bit PCM.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
    std::vector<int16_t> samples;  // interleaved, channels per frame
    int channels = 1;
    int frequency = 44100;

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// The longest clip we accept: longer files are surely a mistake in a game's
// sounds, and the limit keeps a damaged header from asking for gigabytes.
inline constexpr double kMaxWavSeconds = 600.0;

// Parses a whole file's bytes; on failure `why` says what was wrong.
bool ParseWav(std::span<const uint8_t> bytes, PcmData& out, std::string& why);
bool ReadWav(const std::filesystem::path& file, PcmData& out, std::string& why);

// What a file holds, from its chunk headers and format alone (a few small
// reads, no samples): refuses exactly what ReadWav refuses.
struct WavInfo {
    int channels = 1;
    int frequency = 44100;
    size_t frames = 0;
};
bool ReadWavHeader(const std::filesystem::path& file, WavInfo& info, std::string& why);
bool WriteWav(const std::filesystem::path& file, const PcmData& pcm, std::string& why);

}  // namespace engine
