// The committed sprites and sounds: what the generators make, readable by
// the engine, and sound that starts, ends and loops without a click.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/wav_file.h"
#include "platform/log/log.h"
#include "platform/render/null/null_renderer.h"
#include "platform/render/sprite.h"
#include "tests/support/test_support.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path Resources() {
    return testsupport::SourceDir() / "resources";
}

// Base names: each effect has a sounds/<name>.wav and a sounds/<name>.json. The music loop is left
// out, since it is checked for its join and not for quiet ends.
constexpr const char* kEffects[] = {"launch_whoosh", "shot",    "shatter", "failure",
                                    "sword_swish",   "victory", "click"};

TEST(GeneratedAssets, CommittedFilesAreWhatTheGeneratorsMake) {
    testsupport::TempDir out;
    // Both tools write below the same temporary folder, one into sprites and the other into
    // sounds, and the comparison then walks the two.
    for (const char* tool : {MAKE_SPRITES, MAKE_SOUNDS}) {
        testsupport::ProgramRun run = testsupport::RunProgram(tool, {out.Str()});
        ASSERT_EQ(run.status, 0) << tool << ": " << run.err;
    }
    for (const char* folder : {"sprites", "sounds"}) {
        size_t made = 0;
        for (const auto& entry : fs::directory_iterator(out.Path() / folder)) {
            ++made;
            fs::path committed = Resources() / folder / entry.path().filename();
            ASSERT_TRUE(fs::exists(committed)) << committed.filename() << ": run `make assets`";
            // A plain EXPECT_TRUE keeps a mismatch from printing the bytes of both files.
            EXPECT_TRUE(testsupport::ReadFile(entry.path()) == testsupport::ReadFile(committed))
                << folder << "/" << entry.path().filename().string()
                << " differs from what its generator makes: run `make assets`";
        }
        size_t committed = size_t(
            std::distance(fs::directory_iterator(Resources() / folder), fs::directory_iterator()));
        // The loop has shown that every generated file has a committed twin, so a higher count
        // here can only come from committed files that were not generated.
        EXPECT_EQ(committed, made) << "resources/" << folder << " holds files no generator makes";
    }
}

class CommittedSounds : public ::testing::Test {
  protected:
    // The audio types are registered before a clip is loaded, and the database is the fixture's
    // own, so its root needs no resetting afterwards.
    CommittedSounds() {
        RegisterAudioTypes(ComponentRegistry::Global(), db);
        db.SetRoot(Resources());
    }
    AssetDatabase db;
};

TEST_F(CommittedSounds, EveryClipIsSixteenBitAt44100AndStartsAndEndsQuietly) {
    // Declared before the loading so that errors logged along the way are counted at the end, even
    // when a clip still comes back.
    LogCapture log;
    for (const char* name : kEffects) {
        std::string bytes =
            testsupport::ReadFile(Resources() / "sounds" / (std::string(name) + ".wav"));
        // A plain WAV header takes 44 bytes, so there must be sound after it. The check also
        // guards the read of byte 34, the low byte of the bits per sample.
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ(uint8_t(bytes[34]), 16) << name << ": bits per sample";
        auto clip = db.Load<AudioClip>(std::string("sounds/") + name + ".json");
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Frequency(), 44100) << name;
        const std::vector<int16_t>& s = clip->Pcm().samples;
        int peak = 0;
        for (int16_t v : s)
            peak = std::max(peak, std::abs(int(v)));
        // The peak must lie above 8191, a quarter of full scale, and below 32767, where a sample
        // counts as clipped. Samples are widened to int before abs, so -32768 gives 32768 and
        // fails too.
        EXPECT_GT(peak, 32767 / 4) << name << " is too quiet";
        EXPECT_LT(peak, 32767) << name << " clips";
        // A sound that starts or stops away from silence clicks.
        EXPECT_LT(std::abs(s.front()), 100) << name;
        EXPECT_LT(std::abs(s.back()), 100) << name;
        EXPECT_LT(clip->Length(), 3.0f) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CommittedSounds, MusicLoopEndJoinsItsStartWithoutAJump) {
    auto clip = db.Load<AudioClip>("sounds/music_loop.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_GE(clip->Length(), 20.0f);
    const PcmData& pcm = clip->Pcm();
    const long n = long(pcm.Frames());
    for (int ch = 0; ch < pcm.channels; ++ch) {
        auto at = [&](long i) {
            // The index wraps both ways: -1 gives the last frame, n - 1, and n gives frame 0. The
            // samples of the channels are interleaved, hence the multiplication by the channel
            // count.
            return float(pcm.samples[size_t(((i % n + n) % n) * pcm.channels + ch)]);
        };
        // Slope change at a sample: a jump or a kink shows as a large one.
        auto bend = [&](long i) { return std::fabs(at(i) - 2 * at(i - 1) + at(i - 2)); };
        // Around the join, played as a loop plays it (end, then start).
        double sum = 0;
        int count = 0;
        // Only the bends at 0 and 1 reach across the join, as each looks two samples back. They
        // are left out of the average, so that a bad join cannot raise the limit it is measured
        // against; the other 3998 positions make up the typical bend.
        for (long i = -2000; i < 2000; ++i)
            if (i < 0 || i > 1) sum += bend(i), ++count;
        float typical = float(sum / count);
        EXPECT_LT(bend(0), 2 * typical) << "channel " << ch << ": the end jumps to the start";
        EXPECT_LT(bend(1), 2 * typical) << "channel " << ch;
        // No fade at either end: the music is as full there as elsewhere.
        auto rms = [&](long from, long frames) {
            double s = 0;
            for (long i = from; i < from + frames; ++i)
                s += double(at(i)) * at(i);
            return std::sqrt(s / double(frames));
        };
        double whole = rms(0, n);
        // 4410 frames are a tenth of a second at 44100. The first and the last tenth must each
        // keep more than 0.3 of the loudness of the whole piece.
        EXPECT_GT(rms(0, 4410), 0.3 * whole) << "channel " << ch << ": faded in";
        EXPECT_GT(rms(n - 4410, 4410), 0.3 * whole) << "channel " << ch << ": faded out";
    }
}

TEST(CommittedSprites, EverySpriteLoadsWithItsTextureAndBorder) {
    AssetDatabase& db = AssetDatabase::Global();
    // This test works on the global database, so the root is cleared again at its end.
    db.SetRoot(Resources());
    RegisterSpriteAsset(db);
    Engine engine;
    NullRenderer renderer(engine);
    LogCapture log;
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(Resources() / "sprites")) {
        // Only the descriptions are walked; each image is reached through the TexturePath of its
        // sprite.
        if (entry.path().extension() != ".json") continue;
        ++count;
        std::string path = "sprites/" + entry.path().filename().string();
        auto sprite = db.Load<Sprite>(path);
        ASSERT_TRUE(sprite) << path;
        Vector2 size = sprite->Size();
        EXPECT_GT(size.x, 0) << path;
        const Vector4& b = sprite->Border();
        // The borders x and z share the width, y and w the height. Each pair must leave some
        // middle over, so a sum equal to the size fails too.
        EXPECT_LT(b.x + b.z, size.x) << path << ": borders wider than the image";
        EXPECT_LT(b.y + b.w, size.y) << path << ": borders taller than the image";
        int w, h, channels;
        std::string png = (Resources() / sprite->TexturePath()).string();
        // Reads the image's properties without decoding its pixels, and reports the channels
        // stored in the file: an image without alpha gives 3 and fails below.
        ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &channels)) << png;
        EXPECT_EQ(channels, 4) << path << ": needs its alpha";
    }
    // An exact count, to be changed whenever a sprite is added or removed.
    EXPECT_EQ(count, 21u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    db.SetRoot({});
}

}  // namespace
