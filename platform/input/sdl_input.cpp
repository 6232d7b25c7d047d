/*
 * Turns SDL events into changes on an InputFrame. Poll passes each queued event to Handle, which
 * converts positions with FromWindow or FromTouch, hands pointer events to Down, Up and Move, and
 * sends keys and controller buttons to Key. m_Source and m_Finger record who holds the pointer, so
 * those three methods agree on whose events count. Positions depend on the sizes RefreshSize
 * cached last. Controllers sit in two parallel arrays, where slot n uses index n - 1.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// SDL numbers keys that have no character far above 127, so those need the mapping below. Negative
// values and unlisted keys end as -1, which Key drops.
int KeyCodeFromSdl(int32_t k) {
    // Printable keys, backspace, tab, return, escape and delete keep their
    // character codes; the rest follow the numbering the game's data uses
    // (arrows from 273, function keys from 282, modifiers from 303).
    if (k >= 0 && k < 128) return k;
    switch (k) {
        case SDLK_UP:
            return 273;
        case SDLK_DOWN:
            return 274;
        case SDLK_RIGHT:
            return 275;
        case SDLK_LEFT:
            return 276;
        case SDLK_INSERT:
            return 277;
        case SDLK_HOME:
            return 278;
        case SDLK_END:
            return 279;
        case SDLK_PAGEUP:
            return 280;
        case SDLK_PAGEDOWN:
            return 281;
        case SDLK_NUMLOCKCLEAR:
            return 300;
        case SDLK_CAPSLOCK:
            return 301;
        case SDLK_SCROLLLOCK:
            return 302;
        case SDLK_RSHIFT:
            return 303;
        case SDLK_LSHIFT:
            return 304;
        case SDLK_RCTRL:
            return 305;
        case SDLK_LCTRL:
            return 306;
        case SDLK_RALT:
            return 307;
        case SDLK_LALT:
            return 308;
        default:
            break;
    }
    // F1 to F12 are consecutive in SDL, so an offset is enough: F5 gives 282 + 4 = 286. Keypad 1
    // to 9 work the same way and give 257 to 265.
    if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 257 + (k - SDLK_KP_1);
    // SDL places keypad 0 after keypad 9, so the range above can't cover it: there it would come
    // out as 266.
    if (k == SDLK_KP_0) return 256;
    return -1;
}

SdlInput::SdlInput(SDL_Window* window) : m_Window(window) {
    // Slots must read as free before the first OpenController: ControllerSlot searches
    // m_Instances, and the array has no initial values of its own.
    for (int i = 0; i < kMaxControllers; ++i) {
        m_Instances[i] = -1;
        m_Controllers[i] = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenController(i);
    RefreshSize();
}

SdlInput::~SdlInput() {
    // A slot claimed only by a button event has a null handle and is skipped.
    for (void*& c : m_Controllers)
        if (c) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void SdlInput::RefreshSize() {
    if (!m_Window) return;
    SDL_GL_GetDrawableSize(m_Window, &m_DrawableW, &m_DrawableH);
    SDL_GetWindowSize(m_Window, &m_WindowW, &m_WindowH);
    // Without a usable drawable size, one window unit counts as one pixel, so FromWindow scales by
    // 1.
    if (m_DrawableW <= 0 || m_DrawableH <= 0) {
        m_DrawableW = m_WindowW;
        m_DrawableH = m_WindowH;
    }
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(m_Window);
    // SDL_GetDisplayDPI returns 0 on success. A negative display index, a failed call or a value
    // that isn't positive gives 0.
    m_Dpi = display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                ? ddpi
                : 0;
}

// With a 400x300 window and an 800x600 drawable, (10, 299) becomes (20, 0) and (10, 0) becomes
// (20, 598). While the window size is unknown the position passes through, neither scaled nor
// flipped.
Vector3 SdlInput::FromWindow(float x, float y) const {
    if (m_WindowW <= 0 || m_WindowH <= 0) return {x, y, 0};
    float sx = static_cast<float>(m_DrawableW) / static_cast<float>(m_WindowW);
    float sy = static_cast<float>(m_DrawableH) / static_cast<float>(m_WindowH);
    // SDL counts rows from the top; the game from the bottom.
    return {x * sx, (static_cast<float>(m_WindowH - 1) - y) * sy, 0};
}

// On an 800x600 drawable the factors are 799 and 599, so (0, 0) at the top left gives (0, 599) and
// (1, 1) gives (799, 0), both on real pixels. The max keeps a factor from going negative when the
// size is 0.
Vector3 SdlInput::FromTouch(float x, float y) const {
    // Touches come as fractions of the window.
    float w = static_cast<float>(std::max(m_DrawableW - 1, 0));
    float h = static_cast<float>(std::max(m_DrawableH - 1, 0));
    return {x * w, (1 - y) * h, 0};
}

void SdlInput::Poll(InputFrame& frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e, frame);
    // Copied once the queue is drained, so a resize in this batch already counts for this frame.
    // Unknown sizes leave the frame's values as they were.
    if (m_Window && m_DrawableW > 0 && m_DrawableH > 0) {
        frame.screenWidth = m_DrawableW;
        frame.screenHeight = m_DrawableH;
        frame.screenDpi = m_Dpi;
    }
}

// If finger 5 lands and then finger 6, only 5 drives the pointer. When 5 lifts, 6 does not inherit
// it: Move ignores a touch that isn't the holder, and a new press needs a new Down.
void SdlInput::Down(InputFrame& f, Source source, int64_t finger, const Vector3& at) {
    if (m_Source != Source::None) return;  // the pointer is the first one down
    m_Source = source;
    m_Finger = finger;
    f.pointer = at;
    f.pointerHeld = true;
    f.pointerPressed = true;
}

void SdlInput::Up(InputFrame& f, Source source, int64_t finger, const Vector3& at) {
    // The finger id matters for touches only; the mouse has one pointer and passes 0.
    if (m_Source != source || (source == Source::Touch && m_Finger != finger)) return;
    m_Source = Source::None;
    f.pointer = at;
    f.pointerHeld = false;
    f.pointerReleased = true;
}

void SdlInput::Move(InputFrame& f, Source source, int64_t finger, const Vector3& at) {
    // A mouse moving with nothing held still shows where the pointer is.
    bool ours = m_Source == source && (source != Source::Touch || m_Finger == finger);
    if (ours || (m_Source == Source::None && source == Source::Mouse)) f.pointer = at;
}

void SdlInput::Key(InputFrame& f, int code, bool down) {
    // This has to come before the cast: -1, the code for an unmapped key, would turn into a huge
    // index.
    if (!KeyCode::IsValid(code)) return;
    size_t c = static_cast<size_t>(code);
    // Marks are set only when the held state changes, so a second down adds no press and an up
    // after ReleaseAll adds no release. A down and up within one Poll leave both marks set and the
    // key not held.
    if (down && !f.keysHeld[c]) {
        f.keysHeld[c] = true;
        f.keysPressed[c] = true;
    } else if (!down && f.keysHeld[c]) {
        f.keysHeld[c] = false;
        f.keysReleased[c] = true;
    }
}

// Returns 1 to 8 because 0 means no slot here and "any controller" in KeyCode::ControllerButton.
// The search for a known id must finish before a free slot is claimed: with ids {-1, 7}, instance
// 7 has to get its slot 2 again, not the free slot 1.
int SdlInput::ControllerSlot(int32_t instance) {
    for (int i = 0; i < kMaxControllers; ++i)
        if (m_Instances[i] == instance) return i + 1;
    for (int i = 0; i < kMaxControllers; ++i)
        if (m_Instances[i] < 0) {
            m_Instances[i] = instance;
            return i + 1;
        }
    return 0;
}

void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // The device index is just a position in SDL's current list; the instance id stays the same
    // while the controller is connected, so slots are keyed by it.
    int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    int slot = ControllerSlot(instance);
    if (slot == 0 || m_Controllers[slot - 1]) {
        if (slot == 0) SDL_GameControllerClose(c);
        return;
    }
    m_Controllers[slot - 1] = c;
}

void SdlInput::CloseController(int32_t instance) {
    for (int i = 0; i < kMaxControllers; ++i)
        if (m_Instances[i] == instance) {
            if (m_Controllers[i])
                SDL_GameControllerClose(static_cast<SDL_GameController*>(m_Controllers[i]));
            m_Controllers[i] = nullptr;
            m_Instances[i] = -1;
        }
}

void SdlInput::ReleaseAll(InputFrame& f) {
    // Ups that happen while another window has focus never reach us.
    if (m_Source != Source::None) {
        m_Source = Source::None;
        f.pointerHeld = false;
        f.pointerReleased = true;
    }
    // Held keys are copied to the release marks before the reset, which would otherwise lose them.
    // The |= keeps releases already marked this frame.
    f.keysReleased |= f.keysHeld;
    f.keysHeld.reset();
}

// Input cases return, handled or dropped, so they never reach onOtherEvent. Window events and
// unknown types break out of the switch and are forwarded at the end.
void SdlInput::Handle(const SDL_Event& e, InputFrame& f) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Down(f, Source::Mouse, 0,
                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                Up(f, Source::Mouse, 0,
                   FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Move(f, Source::Mouse, 0,
                 FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Vector3 at = FromTouch(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN)
                Down(f, Source::Touch, e.tfinger.fingerId, at);
            else if (e.type == SDL_FINGERUP)
                Up(f, Source::Touch, e.tfinger.fingerId, at);
            else
                Move(f, Source::Touch, e.tfinger.fingerId, at);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            Key(f, KeyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int button = e.cbutton.button;
            int slot = ControllerSlot(e.cbutton.which);
            // ControllerSlot has already run here, so the first button event of an unknown
            // controller claims a slot for it.
            if (button < 0 || button >= kButtonsPerController || slot == 0) return;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The controller's own key is updated first because the loop below reads keysHeld. If
            // controllers 1 and 2 both hold a button and 1 lets go, the loop finds 2 still holding
            // it, and the shared key gets no release.
            Key(f, KeyCode::ControllerButton(slot, button), down);
            // "Any controller" is held while one of them holds it.
            bool any = down;
            for (int s = 1; s <= kMaxControllers && !any; ++s)
                any = f.keysHeld[static_cast<size_t>(KeyCode::ControllerButton(s, button))];
            Key(f, KeyCode::ControllerButton(0, button), any);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; for a removed one it is the instance
            // id. That is why the two methods take different arguments.
            OpenController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(f);
            // A move counts too, since the window may now be on a display with another DPI.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_MOVED)
                RefreshSize();
            break;
        default:
            break;
    }
    if (onOtherEvent) onOtherEvent(e);
}

}  // namespace engine
