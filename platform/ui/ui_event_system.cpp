/*
 * Hooks pointer handling and canvas drawing into two phases of the engine's frame. Canvases
 * register by handle; Layout drops the dead ones and rebuilds m_Sorted, the active root canvases
 * in sorting order, before laying them out. Draw then walks that list, so it brings the layout up
 * to date first.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/loop/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

namespace engine {

UiEventSystem::UiEventSystem(Engine& engine) : m_Engine(engine), m_Events(*this) {
    m_Canvases.reserve(16);
    m_Sorted.reserve(16);
    m_EventHook = m_Engine.AddHook(FramePhase::UiEvents, [this] {
        InputSystem* input = InputSystem::Current();
        if (!input) return;
        // Presses and drags need this frame's layout; a pointer merely
        // resting makes do with last frame's (what the player sees).
        const InputFrame& f = input->Frame();
        if (f.pointerPressed || f.pointerReleased || m_Events.IsPressing()) UpdatePointerLayout();
        m_Events.Process(f);
    });
    m_RenderHook = m_Engine.AddHook(
        FramePhase::Render, [this] { Draw(); }, kRenderOrder);
}

UiEventSystem::~UiEventSystem() {
    // The hooks capture this object, so they must go before it does.
    m_Engine.RemoveHook(m_EventHook);
    m_Engine.RemoveHook(m_RenderHook);
}

Vector2 UiEventSystem::ScreenSize() const {
    // Sizes are tried in turn: renderer, input frame, then a fixed fallback. A zero width or
    // height counts as unknown and falls through.
    if (Renderer* r = Renderer::Current(); r && r->Width() > 0 && r->Height() > 0)
        return {float(r->Width()), float(r->Height())};
    if (InputSystem* input = InputSystem::Current()) {
        const InputFrame& f = input->Frame();
        if (f.screenWidth > 0 && f.screenHeight > 0)
            return {float(f.screenWidth), float(f.screenHeight)};
    }
    return {540, 960};
}

void UiEventSystem::AddCanvas(Canvas* canvas) {
    // A canvas registered twice would be laid out and drawn twice.
    for (const auto& c : m_Canvases)
        if (c.Get() == canvas) return;
    m_Canvases.emplace_back(canvas);
}

void UiEventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(m_Canvases, [canvas](const Ref<Canvas>& c) { return c.Get() == canvas; });
    // m_Sorted holds plain pointers, which do not turn null, so the canvas must leave this list
    // too.
    std::erase(m_Sorted, canvas);
}

void UiEventSystem::UpdateLayout() {
    Layout(true);
}

void UiEventSystem::UpdatePointerLayout() {
    Layout(false);
}

void UiEventSystem::Layout(bool worldCanvases) {
    // Destroyed canvases read as null: drop them.
    std::erase_if(m_Canvases, [](const Ref<Canvas>& c) { return c.IsNull(); });
    m_Sorted.clear();
    for (const auto& ref : m_Canvases) {
        Canvas* c = ref.Get();
        if (c->IsActiveAndEnabled() && c->IsRoot()) m_Sorted.push_back(c);
    }
    // Insertion sort: stable, and no scratch buffer (a frame allocates nothing).
    for (size_t i = 1; i < m_Sorted.size(); ++i) {
        Canvas* c = m_Sorted[i];
        size_t j = i;
        // The strict comparison keeps equal orders in registration order: 2, 0, 2, 1 becomes 0, 1,
        // 2, 2 with the two 2s unswapped.
        for (; j > 0 && m_Sorted[j - 1]->SortingOrder() > c->SortingOrder(); --j)
            m_Sorted[j] = m_Sorted[j - 1];
        m_Sorted[j] = c;
    }
    const Vector2 screen = ScreenSize();
    for (Canvas* c : m_Sorted)
        if (worldCanvases || c->IsScreenSpace()) c->UpdateLayout(screen);
}

void UiEventSystem::Draw() {
    // Runs before the checks below, so layout stays current even with no renderer or with m_Drawn
    // off. World canvases are included, which the pointer layout leaves out.
    UpdateLayout();
    Renderer* r = Renderer::Current();
    if (!r || !m_Drawn) return;
    // Lower sorting orders are submitted first.
    for (Canvas* c : m_Sorted)
        c->Draw(r->Draws());
}

}  // namespace engine
