#pragma once
// Window: the game's SDL window with its OpenGL context: 3.3 core where the
// driver offers it, else OpenGL ES 3.0 (the shaders are written for both).
// High-DPI aware: the drawable (framebuffer) may be larger than the window
// in points; everything drawn and every pointer position is in drawable
// pixels. With SDL_VIDEODRIVER=offscreen it needs no display.

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    int width = 540;  // in points (pixels unless the display scales)
    int height = 960;
    std::string title;  // the application names its window
    bool resizable = true;
    bool vsync = true;
};

class Window {
  public:
    // Null, with the reason in `error`, when SDL's video or a GL context of
    // either kind can't be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return m_Window; }
    // The context is OpenGL ES 3.0 (else 3.3 core).
    bool IsEs() const { return m_Es; }
    const std::string& ContextDescription() const { return m_Description; }
    int DrawableWidth() const;
    int DrawableHeight() const;

    void Swap();

    // Keeps track of the window's state from its events.
    void HandleEvent(const SDL_Event& event);
    bool Minimized() const { return m_Minimized; }
    bool Focused() const { return m_Focused; }

  private:
    Window() = default;
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Es = false;
    bool m_Minimized = false;
    bool m_Focused = true;
    std::string m_Description;
};

}  // namespace engine
