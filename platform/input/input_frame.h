#pragma once
// InputFrame: what a backend reports for one frame. Presses and releases are
// edges of this frame, so a tap shorter than a frame still shows both.

#include <bitset>

#include "platform/input/key_code.h"
#include "platform/math/math.h"

namespace engine {

struct InputFrame {
    // Primary pointer (mouse or first touch), pixels, origin bottom-left.
    Vector3 pointer{0, 0, 0};
    bool pointerHeld = false;
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame

    std::bitset<KeyCode::kCount> keysHeld;
    std::bitset<KeyCode::kCount> keysPressed;
    std::bitset<KeyCode::kCount> keysReleased;

    int screenWidth = 540;
    int screenHeight = 960;
    float screenDpi = 0;  // some devices report none

    // Starts a new frame: edges cleared, held state and screen kept.
    void BeginFrame() {
        pointerPressed = pointerReleased = false;
        keysPressed.reset();
        keysReleased.reset();
    }
};

// A source of input: SDL for a window, a script for tests and headless runs.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Brings `frame` up to date for the frame that begins; BeginFrame has run.
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
