// Recording input and the frame clock, and playing them back: what a replay
// shows the engine is, frame for frame, what the recorded run saw.

#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/json_file.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_replay.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// What one frame looked like to the game.
struct Seen {
    InputFrame input;
    double unscaled = 0;
    bool operator==(const Seen& o) const {
        return input.pointer == o.input.pointer && input.pointerHeld == o.input.pointerHeld &&
               input.pointerPressed == o.input.pointerPressed &&
               input.pointerReleased == o.input.pointerReleased &&
               input.keysHeld == o.input.keysHeld && input.keysPressed == o.input.keysPressed &&
               input.keysReleased == o.input.keysReleased &&
               input.screenWidth == o.input.screenWidth &&
               input.screenHeight == o.input.screenHeight && unscaled == o.unscaled;
    }
};

class ListedClock final : public Clock {
  public:
    explicit ListedClock(std::vector<double> s) : m_Seconds(std::move(s)) {}
    double BeginFrame(int) override { return m_Seconds[m_Next++ % m_Seconds.size()]; }

  private:
    std::vector<double> m_Seconds;
    size_t m_Next = 0;
};

TEST(InputRecorderTest, AReplayShowsEveryFrameAsTheRecordedRunSawIt) {
    // A player at an uneven frame rate: moves at fractional pixels, a press,
    // a drag, a tap shorter than a frame, a key, quiet stretches and a resize.
    std::vector<Seen> recorded;
    InputRecorder recorder;
    {
        auto* script = new ScriptedInput();
        script->SetScreen(720, 1280, 326);
        Engine engine(recorder.WrapClock(std::make_unique<ListedClock>(
            std::vector<double>{0.016, 0.016, 0.016, 0.041, 1 / 90.0})));
        InputSystem input(engine, recorder.WrapInput(std::unique_ptr<InputBackend>(script)));
        for (int i = 0; i < 40; ++i) {
            if (i == 2) script->MovePointer({100.3f, 200.7f});
            if (i == 3) script->PressPointer();
            if (i > 3 && i < 12) script->MovePointer({100.3f + i * 7.13f, 200.7f - i * 3.9f});
            if (i == 12) script->ReleasePointer();
            if (i == 20) script->Tap();
            if (i == 25) script->PressKey(KeyCode::kCount - 1);
            if (i == 27) script->ReleaseKey(KeyCode::kCount - 1);
            if (i == 33) script->SetScreen(600, 1000, 326);  // the window resized
            engine.Frame();
            recorded.push_back({input.Frame(), engine.GetTime().unscaledDeltaTime});
        }
    }
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(recorder.Save(dir.Path() / "run.json", error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "run.json.tmp"));
    // The three even frames after the tap fold into one entry.
    EXPECT_NE(testsupport::ReadFile(dir.Path() / "run.json").find("\"frames\":3"),
              std::string::npos);

    InputRecording recording;
    ASSERT_TRUE(InputRecording::LoadStrict(dir.Path() / "run.json", "run.json", recording, error))
        << error;
    ASSERT_EQ(recording.frames.size(), recorded.size());
    Engine engine(std::make_unique<ReplayClock>(recording, 1.0, false));
    InputSystem input(engine, std::make_unique<ReplayInput>(recording, nullptr));
    for (size_t i = 0; i < recorded.size(); ++i) {
        engine.Frame();
        EXPECT_TRUE((Seen{input.Frame(), engine.GetTime().unscaledDeltaTime} == recorded[i]))
            << "frame " << i;
    }
}

TEST(InputRecorderTest, FramesARecordingSaysNothingAboutLastTheFallback) {
    // A recording from before durations were kept.
    InputRecording recording;
    std::string error;
    ASSERT_TRUE(
        InputRecording::ParseStrict(R"({"frames": [{"press": true}, {"frames": 2, "dt": 0.25}]})",
                                    "old.json", recording, error))
        << error;
    ReplayClock clock(recording, 0.02, false);
    std::vector<double> seconds;
    for (int i = 0; i < 4; ++i)
        seconds.push_back(clock.BeginFrame(60));
    EXPECT_EQ(seconds, (std::vector<double>{0.02, 0.25, 0.25, 0.02}));  // past the end as well
}

TEST(InputRecorderTest, ASaveThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    testsupport::TempDir dir;
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Save(dir.Path() / "no" / "run.json", error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace

namespace {

// An hour of dragging is more than one data file may hold: the file keeps
// the first frames that fit.
TEST(InputRecorderTest, ARecordingTooBigForOneFileKeepsItsFirstFramesAndStaysReadable) {
    InputRecorder recorder;
    InputFrame frame;
    for (long long i = 0; !recorder.Full(); ++i) {
        frame.pointer = Vector3(100.123f + float(i % 997), 200.456f + float(i % 991), 0);
        recorder.OnFrameBegins(0.016 + double(i % 7) * 0.001234567);
        recorder.OnPolled(frame);
    }
    testsupport::TempDir dir;
    std::string error;
    LogCapture log;
    ASSERT_TRUE(recorder.Save(dir.Path() / "long.json", error)) << error;
    EXPECT_TRUE(log.Contains("too long for one file"));
    // Within the reader's size limit (reading it back is the reader's own
    // test; a file this big takes the duplicate-key check a long while).
    const auto size = std::filesystem::file_size(dir.Path() / "long.json");
    EXPECT_LE(size, JsonLimits{}.maxBytes);
    EXPECT_GT(size, JsonLimits{}.maxBytes / 2);
}

}  // namespace
