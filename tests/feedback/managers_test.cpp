// The sound and haptic managers: pitch follows the time scale, the effects
// switch silences effects, the stored volumes reach the sound groups, and
// haptic pulses are rate-limited and honour the vibration switch.

#include "feedback/haptics/haptic_manager.h"
#include "feedback/sound/sound_manager.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/common/sound_fx.h"
#include "tests/feedback/feedback_fixture.h"

using namespace feedbacktest;
using QuillfenSDK::HapticManager;
using QuillfenSDK::SoundManager;

namespace {

// Drives the sound and haptic managers through a running engine and reads the results back from
// the audio sources, the group volumes and the captured pulses. The sound fixture builds one
// manager with a music source and an effects source, and its tests change the time scale or the
// stored settings and then run a frame so the manager can pass the change on. Gameplay reaches the
// manager through static hooks, which must disappear with it. The haptic test moves the clock
// forward by hand to place its requests inside and outside the quarter-second limit.
std::shared_ptr<engine::AudioClip> Tone() {
    engine::PcmData pcm;
    pcm.samples.assign(44100, 1000);
    return engine::AudioClip::FromPcm(std::move(pcm), "tone");
}

class SoundTest : public FeedbackFixture {
  protected:
    SoundTest() {
        sounds = Make<SoundManager>("Sound");
        music = sounds->GetGameObject().AddComponent<engine::AudioSource>();
        sfx = engine.GetScene().CreateObject("Sfx")->AddComponent<engine::AudioSource>();
        sounds->MusicSource = music;
        sounds->SFXGameAudioSource = sfx;
        // Bullet is the one effect given a clip here, which lets the tests use any other key as an
        // unconfigured effect.
        sounds->SoundEffects[eSounds::Bullet] = {engine::AssetRef<engine::AudioClip>(Tone()), 0.5f};
        music->SetClip(Tone());
        music->SetGroup(engine::AudioGroup::Music);
        engine.Frame();
    }
    SoundManager* sounds = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* sfx = nullptr;
};

TEST_F(SoundTest, PitchFollowsTheTimeScaleBetweenItsLimits) {
    sounds->PlayMusic();
    // The pitch equals the time scale held between 0.4 and 1: 0.2 and 0 both give 0.4, 0.7 passes
    // through and 1.5 gives 1.
    for (auto [scale, pitch] : {std::pair{0.2f, 0.4f}, {0.0f, 0.4f}, {0.7f, 0.7f}, {1.5f, 1.0f}}) {
        engine::Time::SetTimeScale(scale);
        engine.Frame();
        EXPECT_FLOAT_EQ(music->Pitch(), pitch);
        EXPECT_FLOAT_EQ(sfx->Pitch(), pitch);
    }
    // The time scale is static state that outlives the engine of this test, so it is put back for
    // the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(SoundTest, EffectsPlayThroughTheGameplayHookUnlessSwitchedOff) {
    SoundFX::PlaySoundFX(eSounds::Bullet);
    EXPECT_TRUE(sfx->IsPlaying());
    sfx->Stop();
    SoundFX::PlaySoundFX(eSounds::Sword);  // not configured: nothing
    EXPECT_FALSE(sfx->IsPlaying());
    StorageManager::Instance()->SetIsSFXOn(false);
    SoundFX::PlaySoundFX(eSounds::Bullet);
    EXPECT_FALSE(sfx->IsPlaying());
    sounds->PlayMusic();
    EXPECT_TRUE(music->IsPlaying()) << "the music is not an effect";
}

TEST_F(SoundTest, StoredVolumesAndTheMusicSwitchSetTheGroupsAtOnce) {
    StorageManager* storage = StorageManager::Instance();
    storage->SetMusicVolume(0.3f);
    storage->SetSFXVolume(0.6f);
    engine.Frame();
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Effects), 0.6f);
    // The switch mutes the group but leaves the stored volume alone, which is why 0.3 comes back
    // below without being set again.
    storage->SetIsMusicOn(false);
    engine.Frame();
    EXPECT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0.0f);
    // Frames without a change pass nothing on; the next change still is.
    engine.Frame();
    storage->SetIsMusicOn(true);
    // A stored volume above 1 reaches the group as 1.
    storage->SetSFXVolume(1.5f);
    engine.Frame();
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Effects), 1.0f);
}

TEST_F(SoundTest, TheHooksGoWithTheManager) {
    // The hooks are static, so if they outlived the manager a later call would run against a
    // destroyed object.
    engine.GetScene().DestroyImmediate(&sounds->GetGameObject());
    EXPECT_FALSE(static_cast<bool>(SoundFX::Play));
    EXPECT_FALSE(static_cast<bool>(QuillfenSDK::GameManager::PlayMusic));
}

class HapticTest : public FeedbackFixture {};

TEST_F(HapticTest, AtMostOnePulseEveryQuarterSecondAndNoneWhenSwitchedOff) {
    HapticManager* h = Make<HapticManager>("Haptics");
    engine::HapticCapture pulses;
    engine.Frame();
    Seconds(1.0f);
    h->Haptic(engine::HapticKind::Selection, false, true);  // t = 1.0
    Seconds(0.1f);
    h->Haptic(engine::HapticKind::Selection, false, true);  // suppressed
    // This request comes 0.2 s after the suppressed one, less than the limit. It passes because a
    // suppressed request does not restart the wait.
    Seconds(0.2f);
    h->Haptic(engine::HapticKind::HeavyImpact, false, true);  // 0.3 s after the first
    ASSERT_EQ(pulses.Pulses().size(), 2u);
    EXPECT_EQ(pulses.Pulses()[1].kind, engine::HapticKind::HeavyImpact);

    StorageManager::Instance()->SetIsVibrationOn(false);
    // A full second rules out the rate limit, so the missing pulse can be due to the switch alone.
    Seconds(1.0f);
    h->Haptic(engine::HapticKind::Success, false, true);
    EXPECT_EQ(pulses.Pulses().size(), 2u);
}

}  // namespace
