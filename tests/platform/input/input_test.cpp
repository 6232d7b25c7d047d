// The input facade over the scripted backend: edges belong to one frame,
// held state lasts, bad readings are kept out.

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

// Runs the static Input and Screen calls over a scripted backend, and over one that returns
// garbage, to check how raw readings become per-frame state. Scripted changes show once
// Engine::Frame has run; press and release edges last for that frame, while held buttons, pointer
// and screen size stay until changed. The tests therefore script, run a frame and then look, and
// run another frame to see an edge vanish.
class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    ScriptedInput* script = new ScriptedInput();
    // Takes ownership of script, so the raw pointer is good only while input lives. Being declared
    // after engine, input is destroyed before it.
    InputSystem input{engine, std::unique_ptr<InputBackend>(script)};
};

TEST_F(InputTest, PointerPressAndReleaseAreEdgesOfOneFrame) {
    script->MovePointer({100, 200});
    script->PressPointer();
    engine.Frame();
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 200, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    script->MovePointer({150, 260});
    engine.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(150, 260, 0));

    script->ReleasePointer();
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(150, 260, 0));  // the pointer stays where it was
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    // Press and release both fall before the next frame, so both edges must show although the
    // button ends up not held.
    script->Tap();
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ControllerButtonsByCode) {
    EXPECT_EQ(KeyCode::kController1Button0, 350);
    EXPECT_EQ(KeyCode::kAnyControllerButton1, 331);
    // Each controller has 20 codes: the second starts at 350 + 20 = 370, and its button 1 is 371.
    EXPECT_EQ(KeyCode::kController2Button1, 371);
    script->PressKey(350);
    script->PressKey(371);
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyDown(350));
    EXPECT_TRUE(Input::GetKeyDown(371));
    // Pressing a button of controller 1 does not also press its any-controller code.
    EXPECT_FALSE(Input::GetKeyDown(330));
    engine.Frame();
    EXPECT_FALSE(Input::GetKeyDown(350));
    EXPECT_TRUE(Input::GetKey(350));
    script->ReleaseKey(350);
    script->ReleaseKey(331);  // never held: no edge
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyUp(350));
    EXPECT_FALSE(Input::GetKeyUp(331));
    EXPECT_FALSE(Input::GetKey(350));
    EXPECT_TRUE(Input::GetKey(371));
    // Codes below or above the valid range read as not held.
    EXPECT_FALSE(Input::GetKey(-1));
    EXPECT_FALSE(Input::GetKeyDown(100000));
}

TEST_F(InputTest, ScreenSizeAndDensityIncludingNone) {
    engine.Frame();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::Dpi(), 0);
    script->SetScreen(1080, 1920, 420);
    engine.Frame();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Dpi(), 420);
}

TEST_F(InputTest, BadScriptedValuesAreRefusedWithAMessage) {
    LogCapture log;
    script->MovePointer({10, 10});
    script->MovePointer({NAN, 5});
    script->PressKey(600);
    script->SetScreen(-5, 100, 1);
    script->SetScreen(100, 100, INFINITY);
    engine.Frame();
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 10, 0));
    EXPECT_EQ(Screen::Width(), 540);
    // The four are the NaN pointer, key 600, the negative width and the infinite density. A bad
    // call is refused whole: the last SetScreen had a valid width of 100, yet the width stays 540.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("key code 600 is not in 0..511"));
}

// A backend that reads garbage, as a broken driver might.
class BrokenBackend : public InputBackend {
  public:
    int polls = 0;
    void Poll(InputFrame& frame) override {
        ++polls;
        // Only the first poll is good; later ones give a NaN coordinate and a negative density.
        frame.pointer = polls == 1 ? Vector3(5, 6, 0) : Vector3(NAN, 1, 0);
        if (polls > 1) frame.screenDpi = -3;
    }
};

TEST(InputSystemTest, NonNumbersFromABackendKeepTheLastGoodValue) {
    Engine engine;
    InputSystem input(engine, std::make_unique<BrokenBackend>());
    LogCapture log;
    // The good poll leaves (5, 6, 0) to fall back on, while no valid density ever arrives, so that
    // stays 0.
    for (int i = 0; i < 4; ++i)
        engine.Frame();
    EXPECT_EQ(Input::MousePosition(), Vector3(5, 6, 0));
    EXPECT_EQ(Screen::Dpi(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // each told once
}

// Uses no fixture, so no InputSystem is alive and the static calls must answer with defaults.
TEST(InputSystemTest, WithoutASystemNothingIsHeld) {
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(0));
    EXPECT_EQ(Screen::Width(), 540);
}

}  // namespace
