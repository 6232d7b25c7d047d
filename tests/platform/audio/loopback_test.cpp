// Sound as heard: sources rendered through OpenAL Soft's loopback device
// into memory and measured.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

using namespace engine;
using namespace audio_test;

namespace {

// The device dithers its 16-bit output, so silence is half a step of noise.
constexpr float kSilent = 1e-4f;

class SoundTest : public LoopbackTest {
  protected:
    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        GameObject* o = engine.GetScene().CreateObject("Speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }
};

TEST_F(SoundTest, PitchScalesTheFrequencyHeard) {
    struct Case {
        float pitch, hz;
    } cases[] = {{1.0f, 440}, {0.5f, 220}, {0.4f, 176}};
    auto tone = Tone(440, 2);
    AudioSource* s = Source(tone);
    for (const Case& c : cases) {
        s->SetPitch(c.pitch);
        s->Play();
        Render(0.05f);  // past the start
        EXPECT_NEAR(Render(0.5f).Frequency(), c.hz, c.hz * 0.01f) << "pitch " << c.pitch;
        // Half a second heard at this pitch moved the clip on by pitch x 0.55 s.
        EXPECT_NEAR(s->Time(), 0.55f * c.pitch, 0.02f) << "pitch " << c.pitch;
        s->Stop();
    }
}

TEST_F(SoundTest, VolumesOfSourceGroupAndMasterMultiply) {
    struct Case {
        float volume, group, master;
        AudioGroup which;
    } cases[] = {
        {1, 1, 1, AudioGroup::Effects},  {0, 1, 1, AudioGroup::Effects},
        {1, 0, 1, AudioGroup::Music},    {1, 1, 0, AudioGroup::Effects},
        {0.5f, 1, 1, AudioGroup::Music}, {1, 0.5f, 0.5f, AudioGroup::Effects},
    };
    AudioSource* s = Source(Tone(440, 1));
    s->Play();
    float full = Render(0.2f).Rms();
    ASSERT_GT(full, 0.1f);
    s->Stop();
    Render(0.05f);
    for (const Case& c : cases) {
        s->SetGroup(c.which);
        s->SetVolume(c.volume);
        audio->SetGroupVolume(c.which, c.group);
        audio->SetMasterVolume(c.master);
        s->Play();
        float expected = c.volume * c.group * c.master;
        float rms = Render(0.2f).Rms();
        s->Stop();
        Render(0.05f);  // the device fades a stopped voice out over a few samples
        if (expected == 0)
            EXPECT_LT(rms, kSilent) << "volume " << c.volume << " group " << c.group;
        else
            EXPECT_NEAR(rms / full, expected, 0.02f) << "volume " << c.volume;
        // The other group is untouched by this group's volume.
        audio->SetGroupVolume(c.which, 1);
        audio->SetMasterVolume(1);
    }
    EXPECT_LT(Render(0.05f).Rms(), kSilent);  // stopped is silent once faded
}

TEST_F(SoundTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource* s = Source(nullptr);
    auto low = Tone(440, 0.5f, 0.3f);
    auto high = Tone(660, 0.5f, 0.3f);
    s->PlayOneShot(low, 1.0f);
    Rendered alone = Render(0.1f);
    s->PlayOneShot(high, 0.5f);
    Rendered both = Render(0.2f);
    EXPECT_NEAR(both.Magnitude(440), alone.Magnitude(440), 0.02f);  // the first goes on
    // Scaled by its one-shot volume, and heard beside the first.
    EXPECT_NEAR(both.Magnitude(660) / both.Magnitude(440), 0.5f, 0.05f);
    EXPECT_GT(both.Rms(), alone.Rms());
    EXPECT_TRUE(s->IsPlaying());
    // The source's pitch bends one-shots already playing.
    s->SetPitch(0.5f);
    Rendered bent = Render(0.1f);
    EXPECT_GT(bent.Magnitude(220), 0.1f);
    EXPECT_LT(bent.Magnitude(440), 0.05f);
    s->SetPitch(1);
    Render(0.5f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(SoundTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    AudioSource* s = Source(Tone(440, 0.25f));
    s->SetLoop(true);
    s->Play();
    Render(0.05f);
    Rendered r = Render(0.6f);  // across two joins
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(r.Frequency(), 440, 5);
    EXPECT_LT(s->Time(), 0.25f);
    s->SetLoop(false);
    Render(0.3f);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    AudioSource* s = Source(Tone(440, 1));
    s->Play();
    s->PlayOneShot(Tone(660, 1));
    EXPECT_EQ(audio->PlayingCount(), 2);
    s->SetEnabled(false);
    EXPECT_EQ(audio->PlayingCount(), 0);
    // Play on awake: enabling again starts its clip.
    s->SetPlayOnAwake(true);
    s->SetEnabled(true);
    EXPECT_TRUE(s->IsPlaying());
    engine.GetScene().Destroy(&s->GetGameObject());
    engine.Frame();
    EXPECT_EQ(audio->PlayingCount(), 0);
    Render(0.05f);
    EXPECT_LT(Render(0.05f).Rms(), kSilent);
}

}  // namespace
