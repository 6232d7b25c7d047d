// Sources and listeners from authored data: the registered fields, the clip
// by its asset path, play on awake, and values out of range reported.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_asset.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio.h"
#include "platform/audio/wav_file.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// Puts speaker objects together from JSON in a temporary folder and checks what the audio
// components make of the values. The fixture registers the audio types, roots the asset database
// at the folder and writes one WAV file with the clip asset that names it. Each test then hands
// component JSON to Make, which wraps it in a template, loads that and instantiates it into the
// engine's scene. The null backend joins the same engine, so playback and listener position can be
// read without a device.
class SourceDataTest : public ::testing::Test {
  protected:
    SourceDataTest() {
        RegisterAudioTypes(ComponentRegistry::Global(), db);
        db.SetRoot(dir.Path());
        testsupport::WriteFile(dir.Path() / "sounds/tone.json",
                               R"({"type": "AudioClip", "file": "sounds/tone.wav"})");
        std::string why;
        auto tone = audio_test::Tone(440, 1);
        EXPECT_TRUE(WriteWav(dir.Path() / "sounds/tone.wav", tone->Pcm(), why)) << why;
    }
    GameObject* Make(const std::string& components) {
        testsupport::WriteFile(dir.Path() / "prefabs/speaker.json",
                               R"({"type": "Template", "objects": [{"id": 1, "name": "Speaker",
                                   "components": [)" +
                                   components + "]}]}");
        // Each call rewrites the same prefab path, so the database is cleared between the write
        // and the load; a template kept from an earlier call could otherwise be returned for the
        // new data.
        db.Clear();
        auto t = db.Load<TemplateAsset>("prefabs/speaker.json");
        return t ? t->Instantiate(engine.GetScene()) : nullptr;
    }
    testsupport::TempDir dir;
    AssetDatabase db;
    Engine engine;
    // Declared after the engine because it is built from it; members are destroyed in reverse, so
    // the backend also goes first.
    NullAudio audio{engine};
};

TEST_F(SourceDataTest, FieldsComeFromTheDataAndPlayOnAwakeStartsTheClip) {
    GameObject* o = Make(R"({"type": "AudioSource", "m_Clip": "sounds/tone.json", "m_Volume": 0.25,
        "m_Pitch": 0.5, "m_Loop": true, "m_Group": 1, "m_Spatial": false},
        {"type": "AudioListener"})");
    ASSERT_TRUE(o);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Volume(), 0.25f);
    EXPECT_EQ(s->Pitch(), 0.5f);
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->Group(), AudioGroup::Music);
    EXPECT_TRUE(s->PlayOnAwake());  // the default
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Clip().Path(), "sounds/tone.json");
    // The listener hands over where its object is.
    o->GetTransform().SetPosition({1, 2, 3});
    // The position was set after instantiation, so a frame has to pass before the backend is asked
    // for it.
    engine.Frame();
    EXPECT_EQ(audio.ListenerPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(audio.ListenerCount(), 1);
}

TEST_F(SourceDataTest, ValuesOutOfRangeAreReportedAndBroughtIntoRange) {
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("m_Volume": 3)", "m_Volume 3 is outside 0..1"},
        {R"("m_Pitch": -1)", "m_Pitch -1 is outside"},
        {R"("m_Group": 7)", "m_Group 7 is not a group"},
        {R"("m_Clip": "sounds/none.json")", "sounds/none.json"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the count at exactly one error; a shared one would add up
        // the earlier cases.
        LogCapture log;
        GameObject* o = Make(std::string(R"({"type": "AudioSource", )") + c.fields + "}");
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.fields;
        EXPECT_TRUE(log.Contains(c.message)) << log.Texts(LogLevel::Error)[0];
        if (!o) continue;  // a missing clip leaves the template absent
        auto* s = o->GetComponent<AudioSource>();
        EXPECT_GE(s->Volume(), 0);
        EXPECT_LE(s->Volume(), 1);
        EXPECT_GE(s->Pitch(), AudioSystem::kMinPitch);
        EXPECT_TRUE(s->Group() == AudioGroup::Effects || s->Group() == AudioGroup::Music);
    }
}

}  // namespace
