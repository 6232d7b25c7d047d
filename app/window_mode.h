#pragma once
// Window mode: the game in an SDL window drawn with OpenGL, in real time.
// main() opens it before the session (the renderer and input need the
// window), lets it fill the session's clock, input and renderer, attaches
// it to the running session, and after the run lets it write the
// screenshot and print the frame statistics.

#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"

union SDL_Event;

namespace engine {
class Window;
class SdlInput;
class RealClock;
namespace gl {
class GlRenderer;
}
}  // namespace engine

namespace arcblade {

// "WxH" with both between 64 and 16384 pixels; false with the reason.
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error);

class WindowMode {
  public:
    // Null with the reason when no window with a GL context can be had.
    // Without `vsync`, frames are not held back to the display's rate
    // (benchmarks and frame statistics).
    static std::unique_ptr<WindowMode> Open(int width, int height, std::string& error,
                                            bool vsync = true);
    ~WindowMode();

    // Real-time clock, SDL input and the GL renderer for the session; with
    // `keepLastFrame` the renderer keeps each frame for the screenshot.
    void Configure(GameSessionOptions& session, bool keepLastFrame = true);
    // Quit, resize, minimise and focus handling and frame timing.
    void Attach(GameSession& game);
    // Writes the last frame (if a file is named) and prints the frame
    // statistics; false, with the reason on stderr, when the file can't be written.
    bool Finish(const std::string& screenshot);
    engine::gl::GlRenderer* Renderer() const { return m_Renderer; }

  private:
    WindowMode() = default;
    void OnEvent(const SDL_Event& e);

    std::unique_ptr<engine::Window> m_Window;
    engine::RealClock* m_Clock = nullptr;          // owned by the engine
    engine::SdlInput* m_Input = nullptr;           // owned by the input system
    engine::gl::GlRenderer* m_Renderer = nullptr;  // owned by the session
    GameSession* m_Game = nullptr;
    std::vector<float> m_FrameMs;
    double m_DrawCalls = 0;
    long long m_DrawnFrames = 0;
    double m_LastFrameStart = -1;
};

}  // namespace arcblade
