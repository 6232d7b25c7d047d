// Clips from WAV files: the sample formats we read, and one clear error line
// for every file we can't.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_registration.h"
#include "platform/log/log.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// A WAV file's parts, each settable in a chain: Wav().Bits(8).Data(...).
struct Wav {
    // The defaults describe uncompressed 16-bit mono at 44100 Hz, so a case states only what is
    // different about it.
    uint16_t format = 1, channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::string data;
    bool withFmt = true, withData = true;
    int32_t dataSizeDelta = 0;  // a header that lies about its size

    // Each setter assigns first and then yields the object through the comma operator. The chain
    // works on a temporary, so its result has to be used or copied within the same expression, as
    // the case tables do.
    Wav& Format(uint16_t v) { return format = v, *this; }
    Wav& Channels(uint16_t v) { return channels = v, *this; }
    Wav& Rate(uint32_t v) { return rate = v, *this; }
    Wav& Bits(uint16_t v) { return bits = v, *this; }
    Wav& Data(std::string v) { return data = std::move(v), *this; }
    Wav& NoFmt() { return withFmt = false, *this; }
    Wav& NoData() { return withData = false, *this; }
    Wav& SizeLie(int32_t v) { return dataSizeDelta = v, *this; }
};

// Appends the lowest bytes of v, least significant first, as WAV requires. Put(s, 0x80FF00, 3)
// appends 00 FF 80; higher bits are dropped, which lets a negative 16-bit value pass through as
// unsigned.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// Lays out the chunks by hand so that a case can leave one out or give it a false size. The body
// is built first because the RIFF header needs its length.
std::string Bytes(const Wav& w) {
    std::string body = "WAVE";
    if (w.withFmt) {
        body += "fmt ";
        // The size of the plain format chunk: the six values below take 2 + 2 + 4 + 4 + 2 + 2 = 16
        // bytes.
        Put(body, 16, 4);
        Put(body, w.format, 2);
        Put(body, w.channels, 2);
        Put(body, w.rate, 4);
        // Bytes per second, then bytes per frame: 88200 and 2 with the defaults.
        Put(body, w.rate * w.channels * w.bits / 8, 4);
        Put(body, w.channels * w.bits / 8, 2);
        Put(body, w.bits, 2);
    }
    body += "LIST";  // a chunk of another kind is skipped
    // The size says 3 although 4 bytes follow, as padding isn't counted. A reader that skips only
    // 3 would look for the next chunk one byte too early.
    Put(body, 3, 4);
    body += "abc";
    body.push_back(0);  // padded to an even size
    if (w.withData) {
        body += "data";
        // Computed as signed so that the delta could also be negative. SizeLie(1000) on 4 bytes of
        // data announces 1004.
        Put(body, uint32_t(int32_t(w.data.size()) + w.dataSizeDelta), 4);
        body += w.data;
    }
    std::string out = "RIFF";
    Put(out, uint32_t(body.size()), 4);
    return out + body;
}

class ClipTest : public ::testing::Test {
  protected:
    ClipTest() {
        RegisterAudioTypes(ComponentRegistry::Global(), db);
        db.SetRoot(dir.Path());
    }
    // Writes the sound and the JSON asset that points to it, then loads the asset. Each name may
    // be used only once per test, since the database remembers what it has loaded and also what
    // failed.
    std::shared_ptr<AudioClip> Load(const std::string& name, const std::string& bytes) {
        testsupport::WriteFile(dir.Path() / "sounds" / (name + ".wav"), bytes);
        testsupport::WriteFile(dir.Path() / "sounds" / (name + ".json"),
                               R"({"type": "AudioClip", "file": "sounds/)" + name + R"(.wav"})");
        return db.Load<AudioClip>("sounds/" + name + ".json");
    }
    testsupport::TempDir dir;
    AssetDatabase db;
};

// Each format holds two samples with known results at 16 bits. Wider integers keep their top 16
// bits: 0x80FF00 becomes 0x80FF, which is -32513. In 8 bits, 0xC0 is 192, and (192 - 128) * 256 =
// 16384. For floats, -0.5 * 32767 = -16383.5 loses its fraction and gives -16383, while 2.0 is
// clipped to 32767.
TEST_F(ClipTest, SampleFormatsBecomeSixteenBits) {
    std::string s16, s8, s24, s32, f32, stereo;
    Put(s16, uint16_t(-1000), 2), Put(s16, 20000, 2);
    Put(s8, 0x00, 1), Put(s8, 0xC0, 1);  // 8-bit is unsigned around 128
    Put(s24, 0x80FF00, 3), Put(s24, 0x400000, 3);
    Put(s32, 0x80000000u, 4), Put(s32, 0x40000000, 4);
    float fl[2] = {-0.5f, 2.0f};  // out of range is clipped
    for (float f : fl) {
        uint32_t u;
        // Copies the bit pattern of the float; a cast would convert its value to an integer
        // instead.
        std::memcpy(&u, &f, 4);
        Put(f32, u, 4);
    }
    Put(stereo, 100, 2), Put(stereo, 200, 2);
    struct Case {
        const char* name;
        Wav wav;
        int16_t first, second;
    } cases[] = {
        {"s16", Wav().Data(s16), -1000, 20000},
        {"s8", Wav().Bits(8).Data(s8), -32768, 16384},
        {"s24", Wav().Bits(24).Data(s24), -32513, 16384},
        {"s32", Wav().Bits(32).Data(s32), -32768, 16384},
        {"f32", Wav().Format(3).Bits(32).Data(f32), -16383, 32767},
        {"stereo", Wav().Channels(2).Rate(22050).Data(stereo), 100, 200},
    };
    for (const Case& c : cases) {
        auto clip = Load(c.name, Bytes(c.wav));
        ASSERT_TRUE(clip) << c.name;
        // Counts single values, not frames: the stereo case holds one frame with a left and a
        // right value.
        ASSERT_EQ(clip->Pcm().samples.size(), 2u) << c.name;
        EXPECT_EQ(clip->Pcm().samples[0], c.first) << c.name;
        EXPECT_EQ(clip->Pcm().samples[1], c.second) << c.name;
        EXPECT_EQ(clip->Channels(), c.wav.channels) << c.name;
        EXPECT_EQ(clip->Frequency(), int(c.wav.rate)) << c.name;
    }
    // 88200 bytes are 44100 samples of two bytes, which is one second at 44100 Hz.
    EXPECT_FLOAT_EQ(Load("second", Bytes(Wav().Data(std::string(88200, '\0'))))->Length(), 1.0f);
}

// A sound asset reads its samples only when they are first asked for (a
// silent backend never asks): its length is known from the header alone.
TEST_F(ClipTest, SamplesAreReadWhenFirstAskedFor) {
    std::string samples;
    // Sample i has the value i, so the last one shows whether the data was read whole and in
    // order. 4410 samples at 44100 Hz last 0.1 seconds.
    for (int i = 0; i < 4410; ++i)
        Put(samples, uint16_t(i), 2);
    auto clip = Load("later", Bytes(Wav().Data(samples)));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    EXPECT_EQ(clip->Frames(), 4410u);
    EXPECT_EQ(clip->Pcm().samples.size(), 4410u);
    EXPECT_EQ(clip->Pcm().samples[4409], 4409);

    // Gone before its samples were wanted: one error line, then silence.
    auto gone = Load("gone", Bytes(Wav().Data(samples)));
    ASSERT_TRUE(gone);
    // Removed after the header was read but before the samples were, which is the gap that late
    // reading opens.
    std::filesystem::remove(dir.Path() / "sounds/gone.wav");
    LogCapture log;
    EXPECT_TRUE(gone->Pcm().samples.empty());
    // The second request must not try the file again, or there would be a second error line.
    EXPECT_TRUE(gone->Pcm().samples.empty());
    // The length taken from the header no longer holds once the samples turn out to be missing.
    EXPECT_EQ(gone->Frames(), 0u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("sounds/gone.wav"), std::string::npos);
}

// Each file is built to fail for one stated reason. The six-channel one holds 12 bytes, a complete
// frame, so only its channel count is wrong; "silence" has a data chunk of size 0, while "no_data"
// has none at all.
TEST_F(ClipTest, EveryUnreadableFileIsOneErrorLineNamingIt) {
    std::string four(4, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a WAV file"},
        {"text", "this is not a sound at all", "not a WAV file"},
        {"no_fmt", Bytes(Wav().Data(four).NoFmt()), "no 'fmt ' chunk"},
        {"no_data", Bytes(Wav().NoData()), "no 'data' chunk"},
        {"short", Bytes(Wav().Data(four).SizeLie(1000)), "cut short"},
        {"adpcm", Bytes(Wav().Format(2).Bits(4).Data(four)), "unsupported sample format 2"},
        {"surround", Bytes(Wav().Channels(6).Data(std::string(12, '\0'))), "6 channels"},
        {"bits12", Bytes(Wav().Bits(12).Data(four)), "12-bit"},
        {"rate", Bytes(Wav().Rate(12).Data(four)), "sample rate 12 Hz"},
        {"silence", Bytes(Wav()), "no samples"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one applies to that case alone.
        LogCapture log;
        EXPECT_FALSE(Load(c.name, c.bytes)) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        std::string line = log.Texts(LogLevel::Error)[0];
        // The line must name both files: the JSON asset that was asked for and the WAV file it
        // points to.
        EXPECT_NE(line.find(std::string("sounds/") + c.name + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("sounds/") + c.name + ".wav"), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        // Asked again: still absent, no second line.
        EXPECT_FALSE(db.Load<AudioClip>(std::string("sounds/") + c.name + ".json"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
    }
}

// These failures come before any sound data is read: the file is missing, lies outside the folder,
// or isn't named properly. An absent "file" and one of the wrong type give different messages.
TEST_F(ClipTest, MissingWavOrPathOutOfTheFolderIsOneErrorLine) {
    struct Case {
        const char* json;
        const char* why;
    } cases[] = {
        {R"({"type": "AudioClip", "file": "sounds/gone.wav"})", "no such file"},
        {R"({"type": "AudioClip", "file": "../outside.wav"})", "leads out of the resources"},
        {R"({"type": "AudioClip"})", "expected the path of a WAV file"},
        {R"({"type": "AudioClip", "file": 3})", "expected text"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new path each time, because a failure remembered for an earlier case would be returned
        // without an error line.
        std::string path = "sounds/case" + std::to_string(n++) + ".json";
        testsupport::WriteFile(dir.Path() / path, c.json);
        LogCapture log;
        EXPECT_FALSE(db.Load<AudioClip>(path)) << c.json;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.json;
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(c.why), std::string::npos)
            << log.Texts(LogLevel::Error)[0];
    }
    LogCapture log;
    // Calls the reader without an asset around it. The first argument is the file to open and the
    // second is the name that the error line must show.
    EXPECT_FALSE(AudioClip::LoadWav(dir.Path() / "nothing.wav", "sounds/nothing.wav"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("sounds/nothing.wav"), std::string::npos);
}

}  // namespace
