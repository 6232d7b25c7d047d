#pragma once
// Counters that move when the makeup of interface trees may have changed, so
// a canvas can keep what it found on its last walk (which objects carry a
// rectangle or a graphic, whether a canvas sits above it) and look again only
// after one moved. Moving a counter costs nothing; the look that follows
// costs what one frame's walk used to cost.
//
//   Components  a rectangle or a graphic was made (a graphic also when its
//               type first becomes known). Destroyed ones need no count: the
//               canvas keeps them by handle, which reads null once they go.
//   Canvases    a canvas was made or destroyed (whether a canvas is nested
//               depends on every canvas above it).
//
// The main thread only, like the rest of the interface.

#include <cstdint>

namespace engine::ui_changes {

inline uint32_t& ComponentCounter() {
    static uint32_t count = 0;
    return count;
}
inline uint32_t& CanvasCounter() {
    static uint32_t count = 0;
    return count;
}

inline uint32_t Components() {
    return ComponentCounter();
}
inline void ComponentMade() {
    ++ComponentCounter();
}
inline uint32_t Canvases() {
    return CanvasCounter();
}
inline void CanvasMadeOrGone() {
    ++CanvasCounter();
}

}  // namespace engine::ui_changes
