#pragma once
// WebInput: the page's input. The browser delivers touch, mouse and key
// events between frames; they are queued as they come and applied in order
// at the start of the next frame, so a tap shorter than a frame still shows
// its press and its release. Reports:
//   - the pointer: the first finger down (later fingers are counted but do
//     not move it; when the first one lifts, the pointer is released even if
//     others stay down), or the left mouse button when no finger is down
//   - keyboard keys as the game's key codes (key_code.h)
//   - the canvas's drawable size in pixels
// Positions are drawable pixels from the bottom-left, as on the desktop.
// Touches on the canvas are consumed, so the page neither scrolls nor zooms
// and the browser makes no mouse events out of them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/input_frame.h"

namespace engine {

class WebCanvas;

class WebInput : public InputBackend {
  public:
    // Listens on the canvas named by `selector` ("#canvas"), whose sizes
    // `canvas` reports.
    WebInput(const WebCanvas& canvas, const std::string& selector);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Poll(InputFrame& frame) override;

    // What the browser reported, in CSS pixels from the canvas's top-left.
    enum class Kind : uint8_t { Down, Up, Move, Cancel, KeyDown, KeyUp };
    enum class Source : uint8_t { None, Mouse, Touch };
    struct Event {
        Kind kind = Kind::Move;
        Source source = Source::Mouse;
        int32_t id = 0;  // finger identifier, or the key code for key events
        double x = 0, y = 0;
    };
    // Queues one event (the browser callbacks do; tests may too).
    void Push(const Event& event) { m_Queue.push_back(event); }
    // How many fingers are down now.
    int FingersDown() const { return static_cast<int>(m_Fingers.size()); }

  private:
    void Apply(const Event& e, InputFrame& frame);
    Vector3 ToDrawable(double x, double y) const;

    const WebCanvas& m_Canvas;
    std::string m_Selector;
    std::vector<Event> m_Queue;
    std::vector<int32_t> m_Fingers;  // down now, in the order they came
    Source m_Source = Source::None;
    int32_t m_Finger = 0;
};

// The key code for a DOM KeyboardEvent.key, or -1 for keys the game has no code for.
int KeyCodeFromDom(const char* key);

}  // namespace engine
