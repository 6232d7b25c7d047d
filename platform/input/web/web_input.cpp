/*
 * Queues browser events and replays them on an InputFrame once per frame. The callbacks set by
 * Listen translate each DOM event into an Event and Push it; Poll then runs the queue through
 * Apply, which owns all pointer and key state. Positions stay in CSS pixels in the queue and are
 * converted with the canvas size at the time of Poll. The callbacks hold a raw pointer to the
 * WebInput, so the destructor must clear them.
 */
#include "platform/input/web/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/window/web/web_canvas.h"

namespace engine {

namespace {

using Event = WebInput::Event;
using Kind = WebInput::Kind;
using Source = WebInput::Source;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::Down
                : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::Up
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::Move
                                                     : Kind::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event; queuing those would, for
        // example, lift every finger when one goes up.
        if (!t.isChanged) continue;
        input->Push({kind, Source::Touch, static_cast<int32_t>(t.identifier),
                     static_cast<double>(t.targetX), static_cast<double>(t.targetY)});
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    // The button field is tested for presses and releases only, as it says nothing useful about a
    // move.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::Down
                : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::Up
                                                   : Kind::Move;
    input->Push(
        {kind, Source::Mouse, 0, static_cast<double>(e->targetX), static_cast<double>(e->targetY)});
    // Consuming the press stops the browser's default action, such as starting a text selection.
    // Moves and releases are left to the page.
    return kind == Kind::Down ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // The key code travels in the event's id field, so Apply needs no separate member for it.
    int code = KeyCodeFromDom(e->key);
    if (code < 0 || e->repeat) return EM_FALSE;
    static_cast<WebInput*>(user)->Push(
        {type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, Source::None, code, 0, 0});
    return EM_FALSE;  // the page's own keys (reload, zoom) keep working
}

// Cancel with Source::None means the whole page, while OnTouch sends Cancel with Source::Touch for
// a single finger. Apply tells them apart by the source alone.
EM_BOOL OnLeave(int, const void*, void* user) {
    // The page lost focus or was hidden: what is held can't be seen to lift.
    static_cast<WebInput*>(user)->Push({Kind::Cancel, Source::None, 0, 0, 0});
    return EM_FALSE;
}

EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* user) {
    return OnLeave(type, e, user);
}

EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // Only hiding counts; becoming visible again changes no input state.
    return e->hidden ? OnLeave(type, e, user) : EM_FALSE;
}

}  // namespace

int KeyCodeFromDom(const char* key) {
    if (!key || !*key) return -1;
    // One character: printable keys keep their (lower-case) character codes.
    if (key[1] == '\0') {
        unsigned char c = static_cast<unsigned char>(key[0]);
        // Folding case makes a press and its release agree: "A" typed with Shift and "a" after
        // Shift is let go both give 97.
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        return c < 128 ? c : -1;
    }
    // DOM names do not tell left from right, so Shift, Control and Alt take the codes that the
    // desktop mapping gives the left keys.
    struct Named {
        const char* name;
        int code;
    };
    // The numbering the game's data uses (see SDL's mapping on the desktop).
    static constexpr Named kNamed[] = {
        {"Backspace", 8},    {"Tab", 9},        {"Enter", 13},      {"Escape", 27},
        {"Delete", 127},     {"ArrowUp", 273},  {"ArrowDown", 274}, {"ArrowRight", 275},
        {"ArrowLeft", 276},  {"Insert", 277},   {"Home", 278},      {"End", 279},
        {"PageUp", 280},     {"PageDown", 281}, {"NumLock", 300},   {"CapsLock", 301},
        {"ScrollLock", 302}, {"Shift", 304},    {"Control", 306},   {"Alt", 308},
    };
    for (const Named& n : kNamed)
        if (std::strcmp(key, n.name) == 0) return n.code;
    // "F5" gives 282 + 5 - 1 = 286, and "F12" gives n = 1 * 10 + 2 = 12, so 293. "F13" fails the
    // range check, and "F1x" or "F100" returns -1 early. A lone "F" was handled above as a letter.
    if (key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        int n = key[1] - '0';
        if (key[2] >= '0' && key[2] <= '9' && key[3] == '\0')
            n = n * 10 + (key[2] - '0');
        else if (key[2] != '\0')
            return -1;
        if (n >= 1 && n <= 12) return 282 + n - 1;
    }
    return -1;
}

namespace {

// Sets the page's callbacks to this input (`self`), or clears them (null).
void Listen(const char* target, WebInput* self) {
    auto touch = self ? OnTouch : nullptr;
    auto mouse = self ? OnMouse : nullptr;
    auto keys = self ? OnKey : nullptr;
    emscripten_set_touchstart_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, self, EM_TRUE, touch);
    emscripten_set_mousedown_callback(target, self, EM_TRUE, mouse);
    // Moves and the release are followed outside the canvas too: a drag that
    // leaves it still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, keys);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, keys);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                 self ? OnBlur : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, self ? OnVisibility : nullptr);
}

}  // namespace

// The canvas is kept by reference, so it has to outlive this object.
WebInput::WebInput(const WebCanvas& canvas, const std::string& selector)
    : m_Canvas(canvas), m_Selector(selector) {
    Listen(m_Selector.c_str(), this);
    // Poll's clear() keeps the capacity, so ordinary frames queue events without allocating.
    m_Queue.reserve(64);
}

WebInput::~WebInput() {
    Listen(m_Selector.c_str(), nullptr);
}

// With a 400x300 CSS canvas and an 800x600 drawable, (10, 0) becomes (20, 599), the top row, and y
// = 299.5 becomes 0. The negated tests also catch NaN; such sizes, like 0, return the position
// unchanged instead of dividing by it.
Vector3 WebInput::ToDrawable(double x, double y) const {
    double cssW = m_Canvas.CssWidth(), cssH = m_Canvas.CssHeight();
    if (!(cssW > 0) || !(cssH > 0)) return {static_cast<float>(x), static_cast<float>(y), 0};
    double sx = m_Canvas.DrawableWidth() / cssW, sy = m_Canvas.DrawableHeight() / cssH;
    // The page counts rows from the top; the game from the bottom.
    return {static_cast<float>(x * sx), static_cast<float>((cssH - y) * sy - 1), 0};
}

void WebInput::Poll(InputFrame& frame) {
    // Apply must not Push: growing the queue here would invalidate the iteration.
    for (const Event& e : m_Queue)
        Apply(e, frame);
    m_Queue.clear();
    if (m_Canvas.DrawableWidth() > 0 && m_Canvas.DrawableHeight() > 0) {
        frame.screenWidth = m_Canvas.DrawableWidth();
        frame.screenHeight = m_Canvas.DrawableHeight();
        frame.screenDpi = static_cast<float>(m_Canvas.Dpi());
    }
}

void WebInput::Apply(const Event& e, InputFrame& f) {
    auto key = [&f](int code, bool down) {
        if (!KeyCode::IsValid(code)) return;
        size_t c = static_cast<size_t>(code);
        // Skipping unchanged states keeps a repeated down from marking a second press, and a late
        // key-up after a page Cancel from marking a second release.
        if (down == f.keysHeld[c]) return;
        f.keysHeld[c] = down;
        (down ? f.keysPressed : f.keysReleased)[c] = true;
    };
    // Does nothing when nobody holds the pointer. A null position leaves the pointer where it last
    // was, for endings that bring no position worth using.
    auto release = [&](const Vector3* at) {
        if (m_Source == Source::None) return;
        m_Source = Source::None;
        if (at) f.pointer = *at;
        f.pointerHeld = false;
        f.pointerReleased = true;
    };
    const Vector3 at = ToDrawable(e.x, e.y);
    // Several fingers share Source::Touch, so a touch must also match the id of the finger holding
    // the pointer.
    const bool ours = m_Source == e.source && (e.source != Source::Touch || m_Finger == e.id);
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            key(e.id, e.kind == Kind::KeyDown);
            return;
        case Kind::Down:
            if (e.source == Source::Touch) {
                // Each finger is listed once, even if its down arrives twice, so FingersDown stays
                // correct. It is listed before the holder check below, so later fingers count too.
                if (std::find(m_Fingers.begin(), m_Fingers.end(), e.id) == m_Fingers.end())
                    m_Fingers.push_back(e.id);
                // A finger landing while the mouse holds the pointer takes it over.
                if (m_Source == Source::Mouse) release(nullptr);
            }
            if (m_Source != Source::None) return;  // the pointer is the first one down
            m_Source = e.source;
            m_Finger = e.id;
            f.pointer = at;
            f.pointerHeld = true;
            f.pointerPressed = true;
            return;
        case Kind::Up:
            if (e.source == Source::Touch)
                m_Fingers.erase(std::remove(m_Fingers.begin(), m_Fingers.end(), e.id),
                                m_Fingers.end());
            if (ours) release(&at);
            return;
        case Kind::Move:
            // A mouse moving with nothing held still shows where the pointer is.
            if (ours || (m_Source == Source::None && e.source == Source::Mouse)) f.pointer = at;
            return;
        case Kind::Cancel:
            // A cancelled touch (or a lost page) lifts its finger where it was;
            // losing the page lifts everything, keys too.
            if (e.source == Source::Touch) {
                m_Fingers.erase(std::remove(m_Fingers.begin(), m_Fingers.end(), e.id),
                                m_Fingers.end());
                if (ours) release(nullptr);
                return;
            }
            m_Fingers.clear();
            release(nullptr);
            // Going through `key` sets a release mark for each held key; clearing keysHeld
            // directly would drop keys without telling the game.
            for (size_t c = 0; c < f.keysHeld.size(); ++c)
                if (f.keysHeld[c]) key(static_cast<int>(c), false);
            return;
    }
}

}  // namespace engine
