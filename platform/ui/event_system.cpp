#include "platform/ui/event_system.h"

#include <cmath>

#include "platform/input/input_frame.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event_system.h"

namespace engine {

EventSystem::EventSystem(UiEventSystem& ui) : m_Ui(ui) {}

Graphic* EventSystem::Raycast(const Vector2& screen) {
    m_Ui.UpdatePointerLayout();
    return HitNow(screen);
}

Graphic* EventSystem::Hit(const Vector2& screen) {
    if (m_HandlersRan) {
        m_Ui.UpdatePointerLayout();
        m_HandlersRan = false;
    }
    return HitNow(screen);
}

Graphic* EventSystem::HitNow(const Vector2& screen) const {
    const auto& canvases = m_Ui.SortedCanvases();
    for (size_t c = canvases.size(); c-- > 0;) {
        Canvas* canvas = canvases[c];
        if (!canvas->IsScreenSpace()) continue;
        // By id: between layouts a graphic may have been destroyed at once.
        const auto& order = canvas->DrawOrderIds();
        for (size_t i = order.size(); i-- > 0;) {
            auto* g = static_cast<Graphic*>(ObjectRegistry::Resolve(order[i]));
            if (!g || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
            if (g->Raycast(screen)) return g;
        }
    }
    return nullptr;
}

PointerHandler* EventSystem::AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

Component* EventSystem::HandlerOf(Graphic* hit, bool& blocked) {
    blocked = hit != nullptr;
    if (!hit) return nullptr;
    for (Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            PointerHandler* h = AsHandler(c.get());
            if (!h || !c->IsActiveAndEnabled()) continue;
            return h->AcceptsPointer() ? c.get() : nullptr;
        }
        if (t->GetGameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::Process(const InputFrame& frame) {
    const Vector2 p{frame.pointer.x, frame.pointer.y};
    // A press still open from an earlier frame ends before a new one starts.
    if (frame.pointerReleased && m_Pressing && frame.pointerPressed && frame.pointerHeld)
        Release(p);
    if (frame.pointerPressed && !m_Pressing) Press(p);
    if (m_Pressing && !frame.pointerReleased) Move(p);
    if (frame.pointerReleased && m_Pressing) {
        Move(p);
        Release(p);
    }
    m_OverUi = Hit(p) != nullptr;
}

void EventSystem::Press(const Vector2& p) {
    m_Pressing = true;
    bool blocked = false;
    Graphic* hit = Hit(p);
    Component* target = HandlerOf(hit, blocked);
    m_Target = target;
    m_Event = PointerEventData{};
    m_Event.position = m_Event.pressPosition = p;
    m_Event.hovered = hit ? &hit->GetGameObject() : nullptr;
    m_Event.pressed = target ? &target->GetGameObject() : nullptr;
    m_Last = p;
    if (PointerHandler* h = AsHandler(target)) {
        m_HandlersRan = true;
        h->OnPointerDown(m_Event);
    }
}

void EventSystem::Move(const Vector2& p) {
    Component* target = m_Target.Get();
    if (!target || !target->IsActiveAndEnabled()) {
        // Switched off or destroyed while pressed: it hears no more of this press.
        m_Target = nullptr;
        return;
    }
    PointerHandler* h = AsHandler(target);
    m_Event.position = p;
    // A pointer that rests (or has not yet moved far enough to drag) calls
    // no handler, so nothing can have changed the layout since it was made.
    if (!m_Event.dragging) {
        const Vector2 moved = p - m_Event.pressPosition;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < m_DragThreshold) return;
        // The frame a drag begins brings its first drag step too.
        m_Event.dragging = true;
        m_Event.delta = p - m_Last;
        m_HandlersRan = true;
        h->OnBeginDrag(m_Event);
        if (!m_Target.Get() || !target->IsActiveAndEnabled()) return;
    } else if (p == m_Last) {
        return;
    }
    m_Event.delta = p - m_Last;
    m_Last = p;
    m_HandlersRan = true;
    h->OnDrag(m_Event);
}

void EventSystem::Release(const Vector2& p) {
    m_Pressing = false;
    Component* target = m_Target.Get();
    m_Target = nullptr;
    if (!target || !target->IsActiveAndEnabled()) return;
    PointerHandler* h = AsHandler(target);
    m_Event.position = p;
    m_Event.delta = {0, 0};
    m_HandlersRan = true;
    Ref<Component> keep = target;  // a handler may destroy its own object
    if (m_Event.dragging) {
        h->OnEndDrag(m_Event);
        m_Event.dragging = false;
        if (!keep.Get() || !target->IsActiveAndEnabled()) return;
    }
    h->OnPointerUp(m_Event);
    if (!keep.Get() || !target->IsActiveAndEnabled()) return;
    // The layout may have moved under the finger during the press.
    bool blocked = false;
    Graphic* hit = Hit(p);
    m_Event.hovered = hit ? &hit->GetGameObject() : nullptr;
    if (HandlerOf(hit, blocked) == target && h->AcceptsPointer()) {
        h->OnPointerClick(m_Event);
        m_HandlersRan = true;
    }
}

}  // namespace engine
