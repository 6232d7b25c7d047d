/*
 * Connects a game session to an SDL window and measures its frames. Open creates the window,
 * Configure puts a clock, an input and a renderer factory into the session's options, and Attach
 * hooks into the running engine. Those parts are owned elsewhere while raw pointers to them stay
 * here, so the session must still be alive when Finish reads the last picture. Events from the
 * input and from the wait while minimised both go through OnEvent.
 */
#include "app/window_mode.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/output_file.h"
#include "platform/input/sdl_input.h"
#include "platform/log/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/time/clock.h"
#include "platform/window/window.h"

namespace arcblade {
namespace {

// The steady clock never steps back when the system time is changed; only differences between two
// readings mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error) {
    size_t x = text.find_first_of("xX");
    auto number = [](const std::string& s, int& out) {
        // Five digits at most keep std::stoi within int, and the digit test turns away signs and
        // spaces. In 540x960x2 the second part is 960x2, which fails.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(s);
        return true;
    };
    // The width is stored before the height is read, so 540xabc fails with width already changed.
    if (x == std::string::npos || !number(text.substr(0, x), width) ||
        !number(text.substr(x + 1), height)) {
        error = "'" + text + "' is not a size like 540x960 (width x height in pixels)";
        return false;
    }
    if (width < 64 || height < 64 || width > 16384 || height > 16384) {
        error = "'" + text + "': width and height must be between 64 and 16384 pixels";
        return false;
    }
    return true;
}

std::unique_ptr<WindowMode> WindowMode::Open(int width, int height, std::string& error,
                                             bool vsync) {
    engine::WindowOptions options;
    options.vsync = vsync;
    options.width = width;
    options.height = height;
    options.title = "Arcblade";
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<WindowMode> mode(new WindowMode());
    mode->m_Window = engine::Window::Open(options, error);
    if (!mode->m_Window) return nullptr;
    engine::Log::Info("Window {} x {} pixels, {}", mode->m_Window->DrawableWidth(),
                      mode->m_Window->DrawableHeight(), mode->m_Window->ContextDescription());
    return mode;
}

WindowMode::~WindowMode() = default;

void WindowMode::Configure(GameSessionOptions& session, bool keepLastFrame) {
    auto clock = std::make_unique<engine::RealClock>();
    m_Clock = clock.get();
    session.clock = std::move(clock);
    auto input = std::make_unique<engine::SdlInput>(m_Window->Handle());
    input->onOtherEvent = [this](const SDL_Event& e) { OnEvent(e); };
    m_Input = input.get();
    session.input = std::move(input);
    // The factory captures this, so the WindowMode must outlive its use. Until it runs m_Renderer
    // is null, which is why the other methods test it.
    session.renderer = [this, keepLastFrame](engine::Engine& engine) {
        engine::gl::GlRenderer::Options o;
        o.es = m_Window->IsEs();
        o.keepLastFrame = keepLastFrame;
        o.present = [this] { m_Window->Swap(); };
        auto r = std::make_unique<engine::gl::GlRenderer>(engine, m_Window->DrawableWidth(),
                                                          m_Window->DrawableHeight(), o);
        m_Renderer = r.get();
        return r;
    };
}

void WindowMode::OnEvent(const SDL_Event& e) {
    m_Window->HandleEvent(e);
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (e.type == SDL_QUIT && engine) engine->Quit();
    // The window member of the event union is valid only for this event type.
    if (e.type != SDL_WINDOWEVENT) return;
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m_Renderer)
        m_Renderer->SetSize(m_Window->DrawableWidth(), m_Window->DrawableHeight());
    // Coming back after a while away: time goes on from where it stood.
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && m_Clock) m_Clock->Restart();
}

void WindowMode::Attach(GameSession& game) {
    m_Game = &game;
    engine::Engine& engine = game.Engine();
    // Frame time: from one frame's start to the next's.
    engine.AddHook(
        engine::FramePhase::Input,
        [this] {
            double now = Now();
            // A negative start means there is no earlier frame to measure from, so the first frame
            // adds no sample. Starts at 10.000 and 10.016 seconds add 16 ms.
            if (m_LastFrameStart >= 0)
                m_FrameMs.push_back(static_cast<float>((now - m_LastFrameStart) * 1000));
            m_LastFrameStart = now;
        },
        -1000);
    engine.AddHook(
        engine::FramePhase::FrameEnd,
        [this, &engine] {
            if (m_Renderer) {
                m_DrawCalls += m_Renderer->LastFrame().drawCalls;
                ++m_DrawnFrames;
            }
            // Minimised: nothing to show, so wait for the window to come back
            // instead of spinning, then carry on as if no time had passed.
            if (!m_Window->Minimized()) return;
            // The frame loop is held up here, so events have to be fetched in this loop for a
            // restore or a quit to be noticed. The 250 ms timeout makes both conditions be tested
            // again even when no event comes.
            while (m_Window->Minimized() && !engine.QuitRequested()) {
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, 250)) OnEvent(e);
            }
            m_Clock->Restart();
            // Forgetting the start keeps the time away out of the statistics; 30 seconds minimised
            // would otherwise count as one frame of 30,000 ms.
            m_LastFrameStart = -1;
        },
        1000);
    // Room for 65,536 samples, about 18 minutes at 60 frames a second, before the vector has to
    // reallocate during play.
    m_FrameMs.reserve(1 << 16);
}

bool WindowMode::Finish(const std::string& screenshot) {
    bool ok = true;
    if (!screenshot.empty() && m_Renderer) {
        std::string error;
        std::vector<uint8_t> pixels;
        m_Renderer->ReadPixels(pixels);
        if (!WritePngFile(screenshot, m_Renderer->Width(), m_Renderer->Height(), pixels, error)) {
            std::cerr << "arcblade: --screenshot '" << screenshot << "': " << error << "\n";
            ok = false;
        }
    }
    std::vector<float> sorted = m_FrameMs;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (float ms : sorted)
        mean += ms;
    if (!sorted.empty()) mean /= static_cast<double>(sorted.size());
    // With 200 samples the index is 198, the second slowest frame; with 50 it is 49, the slowest.
    // No samples give 0.
    double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    std::printf(
        "window frames: %lld\nframe time mean: %.2f ms\nframe time p99: %.2f ms\n"
        "draw calls per frame: %.1f\n",
        m_DrawnFrames, mean, p99, m_DrawnFrames ? m_DrawCalls / m_DrawnFrames : 0.0);
    return ok;
}

}  // namespace arcblade
