// Replaying recorded input, and recordings with bad entries.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/assets/asset_database.h"
#include "platform/input/input.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// Checks how entries unfold into frames. An entry lasts one frame unless it says otherwise, so the
// five here give 1 + 4 + 2 + 1 + 1 = 9. The test then steps the engine once for each and looks at
// the input after each stretch.
TEST(InputRecordingTest, ReplaysFrameByFrame) {
    InputRecording rec;
    ASSERT_TRUE(InputRecording::Parse(R"({
        "screen": {"width": 720, "height": 1280, "dpi": 350},
        "frames": [
            {"pointer": [100, 100], "press": true},
            {"pointer": [200, 140], "frames": 4},
            {"frames": 2},
            {"release": true, "keysDown": [330]},
            {"keysUp": [330]}
        ]})",
                                      "test", rec));
    ASSERT_EQ(rec.frames.size(), 9u);

    Engine engine;
    // The unique_ptr below takes ownership. The raw pointer is kept only to call Play and
    // IsPlaying, and must not be deleted here.
    auto* script = new ScriptedInput();
    InputSystem input(engine, std::unique_ptr<InputBackend>(script));
    script->Play(std::move(rec));

    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 100, 0));
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Dpi(), 350);
    std::vector<float> xs;
    // The pointer goes from x 100 to 200 over the entry's four frames, 25 at a time. A jump at the
    // start or the end of the entry would show up in this list.
    for (int i = 0; i < 4; ++i) {
        engine.Frame();
        xs.push_back(Input::MousePosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{125, 150, 175, 200}));  // even steps, arriving on the last
    EXPECT_EQ(Input::MousePosition().y, 140);
    // These are the two frames of the entry that names only a count: nothing changes, so the
    // button pressed in the first frame is still held.
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(330));
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyUp(330));
    // That was the ninth of nine frames: playing ends with the last recorded frame, not one frame
    // later.
    EXPECT_FALSE(script->IsPlaying());
    engine.Frame();  // past the end: the state holds
    EXPECT_EQ(Input::MousePosition(), Vector3(200, 140, 0));
}

// One bad entry, and what must come of it. The message continues the path "/frames/1", so it
// starts with "/" for a field and with ":" when the entry itself is wrong.
struct BadCase {
    const char* name;
    const char* frame;    // one entry of "frames"
    const char* message;  // a fragment of the error line
    size_t frames;        // frames the entry still takes
};

class BadRecordingTest : public ::testing::TestWithParam<BadCase> {};

// The bad entry sits between a press and a release. If it took fewer frames than it asked for, all
// later input would come too early: PressText has a bad press but three frames, so the total must
// be 2 + 3 = 5.
TEST_P(BadRecordingTest, ReportsWhereAndKeepsTheTiming) {
    const BadCase& c = GetParam();
    LogCapture log;
    InputRecording rec;
    std::string text =
        std::string(R"({"frames": [{"press": true}, )") + c.frame + R"(, {"release": true}]})";
    ASSERT_TRUE(InputRecording::Parse(text, "scenarios/aim.json", rec));
    EXPECT_TRUE(log.Contains(std::string("scenarios/aim.json: /frames/1") + c.message))
        << (log.Lines().empty() ? "no lines" : log.Lines()[0].text);
    ASSERT_EQ(rec.frames.size(), 2 + c.frames);
    EXPECT_TRUE(rec.frames.front().press);
    EXPECT_TRUE(rec.frames.back().release);
}

// A count that is itself bad falls back to one frame. 1e300 is valid JSON but far beyond what a
// float can hold. In KeyOutOfRange the path ends in 1 because 330 is accepted and the second key
// is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordingTest,
    ::testing::Values(
        BadCase{"PointerShort", R"({"pointer": [1]})", "/pointer: expected two numbers", 1},
        BadCase{"PointerText", R"({"pointer": ["a", 2]})", "/pointer: expected two numbers", 1},
        BadCase{"PointerHuge", R"({"pointer": [1e300, 2]})", "/pointer: expected two numbers", 1},
        BadCase{"FramesZero", R"({"frames": 0})", "/frames: expected a frame count", 1},
        BadCase{"FramesTooMany", R"({"frames": 99999999999})", "/frames: expected a frame count",
                1},
        BadCase{"PressText", R"({"press": "yes", "frames": 3})", "/press: expected true or false",
                3},
        BadCase{"KeyOutOfRange", R"({"keysDown": [330, 9000]})", "/keysDown/1: expected a key code",
                1},
        BadCase{"KeysNotAList", R"({"keysUp": 330})", "/keysUp: expected a list of key codes", 1},
        BadCase{"NotAnObject", "42", ": expected an object", 1},
        BadCase{"UnknownField", R"({"presss": true})", "/presss: unknown field", 1}),
    [](const auto& p) { return std::string(p.param.name); });

// A strict read hands its complaint back in the error string and fails; a lenient one logs it and
// goes on.
TEST(InputRecordingTest, AStrictReadRefusesAnUnknownKeyAtTheTopAsInsideAFrame) {
    // A misspelt "seed" would replay unseeded.
    for (const char* text :
         {R"({"sede": 7, "frames": [{"press": true}]})", R"({"frames": [{"presss": true}]})"}) {
        SCOPED_TRACE(text);
        InputRecording rec;
        std::string error;
        LogCapture log;
        EXPECT_FALSE(InputRecording::ParseStrict(text, "run.json", rec, error));
        EXPECT_NE(error.find("run.json: /"), std::string::npos) << error;
        EXPECT_NE(error.find("unknown field"), std::string::npos) << error;
        EXPECT_TRUE(log.Lines().empty()) << "a strict read logs nothing";
    }
    // A lenient read only warns and plays.
    InputRecording rec;
    LogCapture log;
    ASSERT_TRUE(InputRecording::Parse(R"({"sede": 7, "frames": [{}]})", "run.json", rec));
    EXPECT_TRUE(log.Contains("run.json: /sede: unknown field, ignored"));
}

// The first entry gives 1 frame and the second 200000, which makes 200001. A third would bring
// 400001, so it is dropped whole rather than cut, and reading stops there.
TEST(InputRecordingTest, ARecordingLongerThanAnHourEndsThereWithAMessage) {
    // Each entry is allowed, but together they would fill the memory.
    std::string text = R"({"frames": [{"press": true})";
    for (int i = 0; i < 1000; ++i)
        text += R"(, {"frames": 200000})";
    text += "]}";
    LogCapture log;
    InputRecording rec;
    ASSERT_TRUE(InputRecording::Parse(text, "scenarios/long.json", rec));
    EXPECT_EQ(rec.frames.size(), 200001u);  // the entries that fit in full
    EXPECT_TRUE(rec.frames.front().press);
    // One message for all 999 entries left out, naming the first of them, index 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("scenarios/long.json: /frames/2: "));
}

// Recordings in the resources folder are read like every other data file.
TEST(InputRecordingTest, ARecordingIsReadLikeEveryOtherDataFile) {
    testsupport::TempDir dir;
    AssetDatabase db;
    db.SetRoot(dir.Path());
    testsupport::WriteFile(dir.Path() / "aim.json", R"({"frames": [{"press": true}]})");
    testsupport::WriteFile(dir.Path() / "twice.json", R"({"frames": [], "frames": [{}]})");
    // 5000 lists opened and none closed: the reader has to give up with an error, not run out of
    // stack.
    testsupport::WriteFile(dir.Path() / "deep.json", "{\"frames\": " + std::string(5000, '['));
    // Opening a pipe for reading normally waits for a writer, and there is none here. A reader
    // that did so would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.json").c_str(), 0600), 0);
    InputRecording rec;
    ASSERT_TRUE(InputRecording::Load(db, "aim.json", rec));
    ASSERT_EQ(rec.frames.size(), 1u);
    EXPECT_TRUE(rec.frames[0].press);
    for (const char* bad : {"twice.json", "deep.json", "pipe.json", "../aim.json"}) {
        LogCapture log;
        InputRecording none;
        EXPECT_FALSE(InputRecording::Load(db, bad, none)) << bad;
        EXPECT_TRUE(none.frames.empty());
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << bad;
        // rfind with position 0 matches only at the start, so the line has to begin with the
        // file's name.
        EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(std::string(bad) + ": at /", 0), 0u)
            << log.Texts(LogLevel::Error)[0];
    }
}

// Empty text, a list at the top, no "frames", "frames" of the wrong type and text cut short: each
// fails with a single error and leaves no frames.
TEST(InputRecordingTest, TextWithoutFramesRecordsNothing) {
    for (const char* text : {"", "[]", "{}", R"({"frames": 3})", "{\"frames\": ["}) {
        LogCapture log;
        InputRecording rec;
        EXPECT_FALSE(InputRecording::Parse(text, "aim.json", rec)) << text;
        EXPECT_TRUE(rec.frames.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text;
    }
    LogCapture log;
    InputRecording rec;
    EXPECT_FALSE(InputRecording::LoadFile("no/such/aim.json", "scenarios/aim.json", rec));
    EXPECT_TRUE(log.Contains("scenarios/aim.json: at /: cannot be read"));
    // An empty list of frames is accepted, unlike a missing one. The bad dpi costs the whole
    // screen entry but not the recording.
    EXPECT_TRUE(InputRecording::Parse(R"({"screen": {"dpi": -1}, "frames": []})", "aim.json", rec));
    EXPECT_FALSE(rec.screen.has_value());
    EXPECT_TRUE(log.Contains("aim.json: /screen: expected"));
}

}  // namespace
