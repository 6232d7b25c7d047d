// Headless sound: nothing is heard, but sources keep time frame by frame at
// their pitch and end, loop or stop as they would on a device.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/null/null_renderer.h"

using namespace engine;
using namespace audio_test;

namespace {

TEST(NullAudio, SourcesKeepTimeAtTheirPitch) {
    struct Case {
        float pitch;
        bool loop;
        int frames;  // of 1/60 s, of a 1 s clip
        bool playing;
        float time;
    } cases[] = {
        {1.0f, false, 30, true, 0.5f},  {0.5f, false, 90, true, 0.75f},
        {1.0f, false, 61, false, 0.0f}, {0.5f, false, 121, false, 0.0f},
        {2.0f, true, 45, true, 0.5f},   {1.0f, true, 150, true, 0.5f},
    };
    auto clip = Tone(440, 1);
    for (const Case& c : cases) {
        Engine e(std::make_unique<HeadlessClock>(1.0 / 60));
        NullAudio audio(e);
        auto* s = e.GetScene().CreateObject()->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        s->Play();
        for (int i = 0; i < c.frames; ++i)
            e.Frame();
        EXPECT_EQ(s->IsPlaying(), c.playing) << "pitch " << c.pitch << " frames " << c.frames;
        EXPECT_NEAR(s->Time(), c.time, 1e-3f) << "pitch " << c.pitch << " frames " << c.frames;
        EXPECT_TRUE(audio.Silent());
    }
}

TEST(NullAudio, FinishedVoiceIdsGoStaleAndFullTablesGiveWayToTheOldest) {
    Engine e;
    NullAudio audio(e);
    auto clip = Tone(440, 0.1f);
    VoiceId first = audio.Play(clip, {});
    audio.Update(0.2f);
    EXPECT_FALSE(audio.IsPlaying(first));
    VoiceId next = audio.Play(clip, {});
    EXPECT_EQ(next.slot, first.slot);  // the slot is reused, the id is not
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.Stop(first);  // a stale id touches nothing
    EXPECT_TRUE(audio.IsPlaying(next));

    VoiceSettings looping;
    looping.loop = true;
    VoiceId music = audio.Play(clip, looping);
    for (int i = 2; i < AudioSystem::kMaxVoices; ++i)
        audio.Play(clip, {});
    EXPECT_EQ(audio.PlayingCount(), AudioSystem::kMaxVoices);
    VoiceId extra = audio.Play(clip, {});
    EXPECT_TRUE(audio.IsPlaying(extra));
    EXPECT_FALSE(audio.IsPlaying(next));  // the oldest one-shot made room
    EXPECT_TRUE(audio.IsPlaying(music));  // a loop is never taken
    EXPECT_TRUE(audio.Play(nullptr, {}).IsNull());
}

TEST(NullAudio, WithoutAListenerTheGameIsHeardFromTheCamera) {
    Engine e;
    NullRenderer renderer(e);
    NullAudio audio(e);
    GameObject* eye = e.GetScene().CreateObject("Camera");
    eye->GetTransform().SetPosition({0, 5, -10});
    eye->AddComponent<Camera>();
    e.Frame();
    EXPECT_EQ(audio.ListenerPosition(), Vector3(0, 5, -10));
    // A listener component takes over.
    GameObject* ears = e.GetScene().CreateObject("Ears");
    ears->GetTransform().SetPosition({3, 0, 0});
    ears->AddComponent<AudioListener>();
    e.Frame();
    EXPECT_EQ(audio.ListenerPosition(), Vector3(3, 0, 0));
}

}  // namespace
