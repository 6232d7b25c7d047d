#pragma once
// EventSystem: turns the pointer (mouse or first touch) into interface
// events once per frame, right after input sampling.
//
// On a press it hit-tests the screen canvases from the highest sort order
// down, and in each the graphics from the last drawn (topmost) back: the
// first enabled graphic that takes pointer hits and contains the point is
// the hit. Its nearest pointer handler (on its object or above) takes the
// press and keeps it until the release; a handler that does not accept the
// pointer, or a graphic with no handler (a panel), blocks what lies below.
// A full-screen target at the back thus receives every press that nothing
// above it takes.
//
// Movement past a small threshold while pressed starts a drag: begin-drag,
// then a drag event (with the movement since the last one) every frame the
// pointer moves, and end-drag before the release. The release sends
// pointer-up to the pressed handler, then a click when the pointer is
// still over that handler and it still accepts the pointer.

#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

class Component;
class Graphic;
class InputSystem;
class UiEventSystem;
struct InputFrame;

class EventSystem {
  public:
    explicit EventSystem(UiEventSystem& ui);

    // One frame of pointer input (the interface system's hook calls it).
    void Process(const InputFrame& frame);

    // Whether the pointer is over a graphic that takes pointer hits (as of
    // this frame's events, against the layout last drawn unless the pointer
    // pressed, dragged or released), so the game can ignore touches meant
    // for menus.
    bool IsPointerOverUi() const { return m_OverUi; }
    // The topmost graphic taking pointer hits at a screen point, or null
    // (lays the canvases out first, so it is right at any time).
    Graphic* Raycast(const Vector2& screen);
    // The object holding the press, or null.
    GameObject* PressedObject() const { return m_Event.pressed.Get(); }
    // A press is in progress (whether or not anything took it).
    bool IsPressing() const { return m_Pressing; }

    // Movement in pixels before a press becomes a drag.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

  private:
    // The handler that gets events from a hit graphic, or null (blocked).
    static Component* HandlerOf(Graphic* hit, bool& blocked);
    static PointerHandler* AsHandler(Component* c);
    // Against the layout as it stands: after a handler ran (it may have
    // destroyed or moved things), the canvases are laid out again first.
    Graphic* Hit(const Vector2& screen);
    Graphic* HitNow(const Vector2& screen) const;
    void Press(const Vector2& p);
    void Release(const Vector2& p);
    void Move(const Vector2& p);

    UiEventSystem& m_Ui;
    Ref<Component> m_Target;
    PointerEventData m_Event;
    Vector2 m_Last{0, 0};
    bool m_Pressing = false;
    bool m_OverUi = false;
    bool m_HandlersRan = false;
    float m_DragThreshold = 10;
};

}  // namespace engine
