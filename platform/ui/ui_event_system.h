#pragma once
// UiEventSystem: the interface facility of one engine: the canvases, the
// pointer event system and the font cache. Made with the engine (after input
// and the renderer, when there is one) and let go before them; it joins the
// engine context open at its making and is reached through
// UiEventSystem::Current().
//
// It hooks itself into the frame: pointer events in the UiEvents phase
// (after input sampling), and drawing in the Render phase before the
// renderer (order -20), where every root canvas lays out and appends its
// batches to the renderer's draw list. Without a renderer, layout, hit tests
// and text measurement still run; nothing is drawn.
//
// Canvases register themselves when enabled, so make this before loading
// the scene.

#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"

namespace engine {

class Canvas;
class Engine;

class UiEventSystem {
  public:
    static constexpr int kRenderOrder = -20;

    explicit UiEventSystem(Engine& engine);
    ~UiEventSystem();
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    static UiEventSystem* Current() { return EngineContext::Current().uiEvents; }

    EventSystem& Events() { return m_Events; }
    FontCache& Fonts() { return m_Fonts; }

    // The screen canvases lay out in: the renderer's framebuffer, else the
    // input's screen, else the default portrait window.
    Vector2 ScreenSize() const;
    // Lays out every enabled root canvas for the current screen.
    void UpdateLayout();
    // The same for the screen canvases only, which are all the pointer can
    // hit: world canvases (which follow moving characters) are laid out
    // once a frame, for drawing.
    void UpdatePointerLayout();
    // Root canvases by ascending sort order (equal orders: the one enabled
    // first is below), as of the last layout.
    const std::vector<Canvas*>& SortedCanvases() const { return m_Sorted; }
    // Lays out and appends every canvas to the current renderer's draw list.
    void Draw();
    // Whether Draw builds the graphics' meshes and the draw list (on by
    // default). A session whose renderer shows nothing (headless play)
    // turns it off: layout, hit tests, text measurement and everything read
    // from texts and rectangles go on as before, but no glyphs are baked and
    // no vertices made for a picture nobody sees.
    void SetDrawn(bool drawn) { m_Drawn = drawn; }
    bool Drawn() const { return m_Drawn; }

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

  private:
    ContextSlot<&EngineContext::uiEvents> m_Context{this};
    Engine& m_Engine;
    FontCache m_Fonts;
    bool m_Drawn = true;
    EventSystem m_Events;
    std::vector<Ref<Canvas>> m_Canvases;
    void Layout(bool worldCanvases);

    std::vector<Canvas*> m_Sorted;
    unsigned m_EventHook = 0;
    unsigned m_RenderHook = 0;
};

}  // namespace engine
