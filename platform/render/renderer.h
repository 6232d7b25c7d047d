#pragma once
// Renderer: the drawing facility. One is installed while it lives (the
// newest one made); components reach it through Renderer::Current(), which
// is never null while a GameSession or a test's own renderer exists.
//
// Backends: render/gl (a real GL 3.3 context) and render/null (headless:
// nothing is drawn, textures keep their sizes, the draw list is cleared
// each frame so producers behave exactly as with GL).

#include <cstdint>

#include "platform/core/engine_context.h"
#include "platform/math/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace engine {

// The camera that draws this frame, as producers of camera-facing geometry
// (sprites, particles, trails, lines, world-space text) need it. The camera
// system sets it early in the Render phase (hook order -100), in both
// backends; `valid` is false when the scene has no enabled camera.
struct FrameView {
    bool valid = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
};

class Renderer {
  public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current() { return EngineContext::Current().renderer; }

    // Framebuffer size in pixels (what screen-space canvases lay out in).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Headless() const = 0;
    // Unique to this renderer for the life of the program: what a cache of
    // textures made in a renderer compares, since a later renderer may be
    // made at the same address with other textures.
    uint64_t Id() const { return m_Id; }

    DrawList& Draws() { return m_Draws; }
    // Whether what is drawn is ever looked at. A headless game session turns
    // it off: sprites, lines, trails and particles then only simulate and
    // append nothing to the draw list.
    bool Shown() const { return m_Shown; }
    void SetShown(bool shown) { m_Shown = shown; }
    const FrameView& View() const { return m_View; }
    void SetView(const FrameView& view) { m_View = view; }
    virtual TextureStore& Textures() = 0;

  private:
    uint64_t m_Id;
    DrawList m_Draws;
    bool m_Shown = true;
    FrameView m_View;
    ContextSlot<&EngineContext::renderer> m_Context{this};
};

}  // namespace engine
