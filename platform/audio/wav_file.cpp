/*
 * Turns WAV bytes into interleaved 16-bit samples and writes such samples back out as 16-bit PCM.
 * One chunk walker does all the checking of the format and reaches the bytes through a callback,
 * so the in-memory parser and the header-only reader apply the same checks to a memory block and
 * to an open stream. The full read loads the file into memory and hands it to the parser, which
 * converts samples only after the walker has accepted the layout. Failures come back as false with
 * a reason in `why`.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works on any host byte order
// and at unaligned addresses.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted
    // by 24 would not fit a signed int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Brings one stored sample to 16 bits. Wider integers keep only their top two bytes, which in
// little-endian order are the last two, so the low bits are cut off rather than rounded.
int16_t Sample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        uint32_t u = U32(p);
        float f;
        std::memcpy(&f, &u, sizeof f);
        // NaN passes through the clamp below unchanged, and converting it to an integer is
        // undefined, so it becomes silence first.
        if (!(f == f)) f = 0;  // NaN
        f = f < -1 ? -1 : (f > 1 ? 1 : f);
        // Scaling by 32767 keeps +1 within range; -1 gives -32767, and 0.5 gives 16383 after
        // truncation.
        return int16_t(f * 32767.0f);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768
            // and 255 becomes 32512.
            return int16_t((int(p[0]) - 128) << 8);
        case 16:
            return int16_t(U16(p));
        case 24:
            return int16_t(U16(p + 1));
        default:
            return int16_t(U16(p + 2));  // 32: the high half
    }
}

// Appends the low 16 bits, low byte first, and drops anything above them: 0x1234 is stored as 34
// 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Where the samples lie and how they are laid out, from the chunk headers
// and the format chunk alone: `read(at, n, out)` gives n bytes at `at` of a
// file of `size` bytes (false when it cannot).
struct WavLayout {
    int channels = 1;
    uint32_t frequency = 0;
    int bits = 16;
    bool isFloat = false;
    // Counted from the start of the file, not from the chunk header.
    uint64_t dataOffset = 0;
    // A frame is one sample for each channel, so a stereo clip holds twice this many samples.
    size_t frames = 0;
};

// `out` is filled in only after the last check, so a refused file leaves it as it was.
template <typename Read>
bool Describe(uint64_t fileSize, Read&& read, WavLayout& out, std::string& why) {
    uint8_t head[12];
    // The RIFF length in bytes 4 to 7 is not looked at; chunk sizes are measured against the real
    // file size instead.
    if (fileSize < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        why = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    // Zeroed because a short format chunk fills only part of it; the size checks after the loop
    // decide whether enough was there.
    uint8_t fmt[40] = {};
    bool haveFmt = false;
    uint32_t fmtSize = 0;
    bool haveData = false;
    uint64_t dataOffset = 0;
    uint32_t dataSize = 0;
    uint64_t at = 12;
    // A tail of fewer than 8 bytes can't hold a chunk header and is ignored.
    while (at + 8 <= fileSize) {
        uint8_t chunk[8];
        if (!read(at, 8, chunk)) {
            why = "cannot be read";
            return false;
        }
        uint32_t size = U32(chunk + 4);
        uint64_t body = at + 8;
        // The loop condition keeps body at or below fileSize, so the subtraction can't wrap. With
        // 100 bytes in the file and body at 44, a size of 56 passes and 57 is refused.
        if (size > fileSize - body) {
            why = "cut short: the '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                  "' chunk claims " + std::to_string(size) + " bytes, the file holds " +
                  std::to_string(fileSize - body);
            return false;
        }
        // The first chunk of each kind counts and later ones are skipped. Nothing is interpreted
        // until the loop ends, so the format may also come after the data.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFmt) {
            haveFmt = true;
            fmtSize = size;
            if (!read(body, std::min<size_t>(size, sizeof fmt), fmt)) {
                why = "cannot be read";
                return false;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            haveData = true;
            dataOffset = body;
            dataSize = size;
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26. The position is
        // 64-bit, so a huge size can't wrap it back into the file.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt) {
        why = "no 'fmt ' chunk";
        return false;
    }
    if (fmtSize < 16) {
        why = "the 'fmt ' chunk is too short";
        return false;
    }
    if (!haveData) {
        why = "no 'data' chunk";
        return false;
    }
    uint16_t format = U16(fmt);
    int channels = U16(fmt + 2);
    uint32_t frequency = U32(fmt + 4);
    uint16_t blockAlign = U16(fmt + 12);
    int bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        if (fmtSize < 40) {
            why = "the extensible 'fmt ' chunk is too short";
            return false;
        }
        format = U16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    // The extensible tag has been swapped for its sub-format by now, so both header forms go
    // through the same checks.
    bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        why = "unsupported sample format " + std::to_string(format) +
              " (expected PCM or 32-bit float)";
        return false;
    }
    if (channels != 1 && channels != 2) {
        why = std::to_string(channels) + " channels (expected mono or stereo)";
        return false;
    }
    if ((isFloat && bits != 32) ||
        (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        why = std::to_string(bits) + "-bit samples are not supported (8, 16, 24, 32 or float)";
        return false;
    }
    if (frequency < 8000 || frequency > 192000) {
        why = "sample rate " + std::to_string(frequency) + " Hz (expected 8000 to 192000)";
        return false;
    }
    int bytesPerSample = bits / 8;
    // 16-bit stereo must say 4. This also guarantees a divisor of at least 1 below, and refuses
    // 24-bit samples padded to 4 bytes, which the conversion would step through wrongly.
    if (blockAlign != bytesPerSample * channels) {
        why = "block size " + std::to_string(blockAlign) + " does not match " +
              std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
        return false;
    }
    // An incomplete last frame is dropped: 10 data bytes with 4-byte frames give 2 frames.
    size_t frames = dataSize / blockAlign;
    if (frames == 0) {
        why = "no samples";
        return false;
    }
    if (double(frames) / frequency > kMaxWavSeconds) {
        why = "longer than " + std::to_string(int(kMaxWavSeconds)) + " seconds";
        return false;
    }
    out.channels = channels;
    out.frequency = frequency;
    out.bits = bits;
    out.isFloat = isFloat;
    out.dataOffset = dataOffset;
    out.frames = frames;
    return true;
}

}  // namespace

bool ParseWav(std::span<const uint8_t> bytes, PcmData& out, std::string& why) {
    WavLayout layout;
    auto read = [bytes](uint64_t at, size_t n, uint8_t* to) {
        // The offset is tested first so that the subtraction can't wrap.
        if (at > bytes.size() || n > bytes.size() - at) return false;
        std::memcpy(to, bytes.data() + at, n);
        return true;
    };
    if (!Describe(bytes.size(), read, layout, why)) return false;
    const int bytesPerSample = layout.bits / 8;
    // The layout check has shown that the data chunk lies within these bytes, so the conversion
    // loop needs no bounds test of its own.
    const uint8_t* data = bytes.data() + layout.dataOffset;
    out.channels = layout.channels;
    out.frequency = int(layout.frequency);
    out.samples.resize(layout.frames * size_t(layout.channels));
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = Sample(data + i * size_t(bytesPerSample), layout.bits, layout.isFloat);
    return true;
}

namespace {

// Opens a file at its end, for its size; -1 with the reason when it can't.
std::streamoff OpenForSize(const std::filesystem::path& file, std::ifstream& in, std::string& why) {
    in.open(file, std::ios::binary | std::ios::ate);
    if (!in) {
        why = "cannot be opened";
        return -1;
    }
    // The stream was opened at its end, so its position is the file size.
    const std::streamoff size = in.tellg();
    if (size < 0) why = "cannot be read";
    return size;
}

}  // namespace

bool ReadWavHeader(const std::filesystem::path& file, WavInfo& info, std::string& why) {
    std::ifstream in;
    const std::streamoff size = OpenForSize(file, in, why);
    if (size < 0) return false;
    // Seeks before each read, as the stream starts at the end of the file and the walker jumps
    // over chunk bodies.
    auto read = [&in](uint64_t at, size_t n, uint8_t* to) {
        in.seekg(std::streamoff(at));
        return bool(in.read(reinterpret_cast<char*>(to), std::streamsize(n)));
    };
    WavLayout layout;
    if (!Describe(uint64_t(size), read, layout, why)) return false;
    info.channels = layout.channels;
    info.frequency = int(layout.frequency);
    info.frames = layout.frames;
    return true;
}

bool ReadWav(const std::filesystem::path& file, PcmData& out, std::string& why) {
    // One read of the whole file: sounds are megabytes, and a stream read
    // byte by byte was most of a start-up.
    std::ifstream in;
    const std::streamoff size = OpenForSize(file, in, why);
    if (size < 0) return false;
    // The longest clip accepted, in its widest form (32-bit stereo at 192
    // kHz), with room for the header and other chunks.
    constexpr double kMaxBytes = kMaxWavSeconds * 192000 * 8 + (1 << 20);
    // Tested before the buffer is allocated; the limit comes to 922,648,576 bytes.
    if (double(size) > kMaxBytes) {
        why = "too large for a sound (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        why = "cannot be read";
        return false;
    }
    return ParseWav(bytes, out, why);
}

bool WriteWav(const std::filesystem::path& file, const PcmData& pcm, std::string& why) {
    if (pcm.channels != 1 && pcm.channels != 2) {
        why = "expected mono or stereo";
        return false;
    }
    uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
    std::vector<uint8_t> b;
    // The header is 44 bytes: 12 for RIFF/WAVE, 24 for the format chunk and 8 for the data chunk's
    // header.
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF length leaves out its own tag and length field, hence 44 - 8 = 36.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, kFormatPcm);
    Put16(b, uint32_t(pcm.channels));
    Put32(b, uint32_t(pcm.frequency));
    // Bytes per second: 44100 Hz stereo gives 176400.
    Put32(b, uint32_t(pcm.frequency * pcm.channels * 2));
    Put16(b, uint32_t(pcm.channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (int16_t s : pcm.samples)
        Put16(b, uint16_t(s));
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    if (!o) {
        why = "cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
