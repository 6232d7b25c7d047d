/*
 * Answers the game's input and screen queries from the current InputSystem's frame, or from a
 * default frame when there is no system. The queries keep no state of their own, so they agree
 * with each other as long as that frame is unchanged.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace engine {

const InputFrame& Input::Frame() {
    static const InputFrame s_Empty;
    InputSystem* s = InputSystem::Current();
    return s ? s->Frame() : s_Empty;
}

Vector3 Input::MousePosition() {
    return Frame().pointer;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && Frame().pointerHeld;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Frame().pointerPressed;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Frame().pointerReleased;
}

// The range check must come first, since bitset::test throws on an index past its end.
bool Input::GetKey(int code) {
    return KeyCode::IsValid(code) && Frame().keysHeld.test(size_t(code));
}

bool Input::GetKeyDown(int code) {
    return KeyCode::IsValid(code) && Frame().keysPressed.test(size_t(code));
}

bool Input::GetKeyUp(int code) {
    return KeyCode::IsValid(code) && Frame().keysReleased.test(size_t(code));
}

int Screen::Width() {
    return Input::Frame().screenWidth;
}

int Screen::Height() {
    return Input::Frame().screenHeight;
}

float Screen::Dpi() {
    return Input::Frame().screenDpi;
}

}  // namespace engine
