#pragma once
// What the event system tells interface components about the pointer.
//
// A component that wants pointer events derives from PointerHandler too.
// The event system finds the topmost graphic that takes pointer hits, then
// the nearest enabled handler on its object or above it; that handler gets
// the press and keeps it (capture) until the release: drags and the release
// go to it wherever the pointer is. A click follows the release when the
// pointer is still over the same handler. A handler that does not accept
// the pointer now (a non-interactable button) still blocks what lies under
// it, and receives nothing.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 pressPosition{0, 0};  // where the press began
    Vector2 delta{0, 0};          // movement since the previous event of this press
    bool dragging = false;
    Ref<GameObject> pressed;  // the handler's object that took the press
    Ref<GameObject> hovered;  // the object hit under the pointer now (may be null)
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // False: blocks the pointer but receives no events (a disabled button).
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
