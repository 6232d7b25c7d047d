/*
 * Opens an SDL window with an OpenGL context, counts the users of SDL and follows the window's
 * minimized and focused state from its events. Open takes a share in SDL first, then tries the two
 * kinds of context in turn and keeps the first that works. The destructor gives everything back in
 * reverse order, also for a window that was only half opened.
 */
#include "platform/window/window.h"

#include <SDL.h>
#include "platform/render/gl/gl_api.h"

namespace engine {
namespace {

// One SDL for the whole program, shut down with the last window.
int s_SdlUsers = 0;

// Only the first user starts SDL. A failed start sets the count back to 0, so the next Open tries
// again.
bool InitSdl(std::string& error) {
    if (s_SdlUsers++ > 0) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video can't start: ") + SDL_GetError();
        s_SdlUsers = 0;
        return false;
    }
    // Controllers are welcome but not needed: without them the game still runs.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return true;
}

void QuitSdl() {
    if (--s_SdlUsers == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // This returns before a Window exists, because its destructor calls QuitSdl and would give
    // back a share that was never taken.
    if (!InitSdl(error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;

    struct Attempt {
        int profile, major, minor;
        bool es;
    } attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    std::string reasons;
    // SDL reads the GL attributes when it creates the window, so each attempt sets them afresh and
    // makes its own window instead of reusing the last one.
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        w->m_Window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (!w->m_Window) {
            reasons += std::string(reasons.empty() ? "" : "; ") + "no window: " + SDL_GetError();
            continue;
        }
        w->m_Context = SDL_GL_CreateContext(w->m_Window);
        if (w->m_Context) {
            w->m_Es = a.es;
            break;
        }
        reasons += std::string(reasons.empty() ? "" : "; ") +
                   (a.es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + ": " + SDL_GetError();
        // Cleared after destroying, so that the destructor doesn't destroy the same window again
        // when this was the last attempt.
        SDL_DestroyWindow(w->m_Window);
        w->m_Window = nullptr;
    }
    if (!w->m_Context) {
        error = "no usable OpenGL context (" + reasons + ")";
        return nullptr;  // the destructor lets SDL go
    }
    // The swap interval and glGetString both act on the current context, so this comes first. An
    // interval of -1 asks for adaptive vsync, which swaps a late frame at once; where that is
    // refused, 1 waits for every refresh.
    SDL_GL_MakeCurrent(w->m_Window, w->m_Context);
    // Vsync paces the frames where the display offers it; the frame clock
    // keeps to the frame-rate target either way.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->m_Description = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    return w;
}

Window::~Window() {
    // The context goes before its window, and SDL last. Either pointer is null when Open gave up
    // early.
    if (m_Context) SDL_GL_DeleteContext(m_Context);
    if (m_Window) SDL_DestroyWindow(m_Window);
    QuitSdl();
}

int Window::DrawableWidth() const {
    // Asked from SDL on each call, so a resize needs no handling in HandleEvent.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return h;
}

void Window::Swap() {
    SDL_GL_SwapWindow(m_Window);
}

void Window::HandleEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            m_Minimized = true;
            break;
        // A minimized window can come back straight to maximized, so each of these three ends the
        // minimized state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            m_Minimized = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_Focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_Focused = true;
            break;
        default:
            break;
    }
}

}  // namespace engine
