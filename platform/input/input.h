#pragma once
// Input and Screen: what the game reads of the player's hands and the
// display, as sampled at the start of the frame by the current InputSystem.
// Without one, nothing is held and the screen is the default portrait size.

#include "platform/input/input_frame.h"
#include "platform/math/math.h"

namespace engine {

class Input {
  public:
    // Pixels, x to the right and y upwards from the bottom-left corner.
    static Vector3 MousePosition();
    // Button 0 is the primary pointer (left mouse button or a touch); others
    // are never held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // By numeric code (key_code.h); codes out of range are never held.
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);

    static const InputFrame& Frame();
};

class Screen {
  public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when the device does not say.
    static float Dpi();
};

}  // namespace engine
