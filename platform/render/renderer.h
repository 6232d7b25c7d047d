#pragma once
// Renderer: the drawing facility. One is installed while it lives (the
// newest one made); components reach it through Renderer::Current(), which
// is never null while a GameSession or a test's own renderer exists.
//
// Backends: render/gl (a real GL 3.3 context) and render/null (headless:
// nothing is drawn, textures keep their sizes, the draw list is cleared
// each frame so producers behave exactly as with GL).

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace engine {

class Renderer {
  public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current() { return s_Current; }

    // Framebuffer size in pixels (what screen-space canvases lay out in).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Headless() const = 0;

    DrawList& Draws() { return m_Draws; }
    virtual TextureStore& Textures() = 0;

  private:
    DrawList m_Draws;
    Renderer* m_Prev = nullptr;
    static inline Renderer* s_Current = nullptr;
};

}  // namespace engine
