// The SDL input backend with events pushed into SDL's queue, as the window
// would deliver them: one press per finger or click, at the right pixel.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/sdl_input.h"
#include "platform/window/window.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using namespace engine;

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        windowtest::UseOffscreenVideo();
        WindowOptions o;
        o.width = 200;
        o.height = 400;
        std::string error;
        window = Window::Open(o, error);
        ASSERT_TRUE(window) << error;
        input = std::make_unique<SdlInput>(window->Handle());
        input->Poll(frame);  // whatever the window said on opening
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Button(Uint32 type, SDL_JoystickID which, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = which;
        e.cbutton.button = button;
        Push(e);
    }
    void Next() {
        frame.BeginFrame();
        input->Poll(frame);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<SdlInput> input;
    InputFrame frame;
};

TEST_F(SdlInputTest, AClickIsOnePressAtItsPixelFromTheBottomLeft) {
    // SDL also turns the click into a touch; that copy must not press again.
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 50, 100);
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f);
    Next();
    EXPECT_TRUE(frame.pointerPressed);
    EXPECT_TRUE(frame.pointerHeld);
    EXPECT_EQ(frame.pointer, Vector3(50, 299, 0));
    EXPECT_EQ(frame.screenWidth, 200);
    EXPECT_EQ(frame.screenHeight, 400);
    EXPECT_GE(frame.screenDpi, 0.0f);

    Next();
    EXPECT_FALSE(frame.pointerPressed) << "a press is an edge of one frame";
    EXPECT_TRUE(frame.pointerHeld);

    Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f);
    Mouse(SDL_MOUSEBUTTONUP, 0, 60, 110);
    Next();
    EXPECT_TRUE(frame.pointerReleased);
    EXPECT_FALSE(frame.pointerHeld);
    EXPECT_EQ(frame.pointer, Vector3(60, 289, 0));
}

TEST_F(SdlInputTest, ATouchIsOnePressAndItsMouseCopyIsDropped) {
    Finger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 100);
    // A second finger is not the pointer.
    Finger(SDL_FINGERDOWN, 1, 8, 0.9f, 0.9f);
    Next();
    EXPECT_TRUE(frame.pointerPressed);
    EXPECT_FLOAT_EQ(frame.pointer.x, 0.5f * 199);
    EXPECT_FLOAT_EQ(frame.pointer.y, 0.75f * 399);

    Finger(SDL_FINGERUP, 1, 8, 0.9f, 0.9f);
    Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 100, 100);
    Next();
    EXPECT_FALSE(frame.pointerReleased) << "only the first finger lets go of the pointer";
    Finger(SDL_FINGERUP, 1, 7, 0.5f, 0.5f);
    Next();
    EXPECT_TRUE(frame.pointerReleased);
    EXPECT_FALSE(frame.pointerHeld);
}

TEST_F(SdlInputTest, AControllerButtonIsOnePressForItsControllerAndForAny) {
    // A controller the backend hasn't seen gets the first free number.
    Button(SDL_CONTROLLERBUTTONDOWN, 42, 1);
    Next();
    EXPECT_TRUE(frame.keysPressed[KeyCode::kController1Button1]);
    EXPECT_TRUE(frame.keysPressed[KeyCode::kAnyControllerButton1]);
    EXPECT_EQ(frame.keysPressed.count(), 2u);
    EXPECT_FALSE(frame.pointerPressed);

    // A second controller holding the same button keeps "any" held.
    Button(SDL_CONTROLLERBUTTONDOWN, 43, 1);
    Button(SDL_CONTROLLERBUTTONUP, 42, 1);
    Next();
    EXPECT_TRUE(frame.keysReleased[KeyCode::kController1Button1]);
    EXPECT_TRUE(frame.keysPressed[KeyCode::kController2Button1]);
    EXPECT_TRUE(frame.keysHeld[KeyCode::kAnyControllerButton1]);
    EXPECT_FALSE(frame.keysReleased[KeyCode::kAnyControllerButton1]);
    Button(SDL_CONTROLLERBUTTONUP, 43, 1);
    Next();
    EXPECT_TRUE(frame.keysReleased[KeyCode::kAnyControllerButton1]);
}

TEST_F(SdlInputTest, KeysAndFocusLoss) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    key.key.repeat = 1;  // held keys repeat; that is no new press
    Push(key);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 10);
    Next();
    EXPECT_TRUE(frame.keysPressed[KeyCode::kSpace]);
    EXPECT_EQ(frame.keysPressed.count(), 1u);

    // The ups happen in another window and never arrive: let go now.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Next();
    EXPECT_TRUE(frame.keysReleased[KeyCode::kSpace]);
    EXPECT_TRUE(frame.pointerReleased);
    EXPECT_FALSE(frame.pointerHeld);
}

}  // namespace
