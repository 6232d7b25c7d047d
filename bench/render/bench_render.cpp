// What a window frame of the shipped game costs against the floor GL itself
// sets. Every level of the level list, as the player first sees it (the
// welcome screen over the level), in the offscreen window with the frame wait
// off, at the phone's portrait size and at a dense phone's: the mean time of a
// whole frame, game logic, drawing and presenting, finished on the GPU.
//
// Then, in the same program and window, a bare GL loop with the slowest
// level's draw calls and triangles: its triangles tile the screen once
// (depth-tested, one flat colour), split evenly over the same number of
// draws, cleared and presented the same way. The ratio of the two says what
// the renderer adds over drawing that much at all.
//
//   bench_render [--frames N] [--warm N]
//
// Prints `name: value` lines: level_frame_ms_<level>_<width> for each level,
// then level_frame_ms_540 and level_frame_ms_1080 (the slowest level),
// bare_frame_ms_540, bare_frame_ms_1080, frame_over_bare_540 and
// frame_over_bare_1080; and the same in processor time (level_cpu_ms_*,
// bare_cpu_ms_*, cpu_over_bare_*), which a busy machine disturbs less.

#include "platform/render/gl/gl_api.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/game_config.h"
#include "platform/log/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/window/window.h"
#include "tests/scenarios/gameplay/level_play.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
    int width, height;
};

struct LevelFigures {
    double frameMs = 0;
    double cpuMs = 0;
    int drawCalls = 0;
    int triangles = 0;
};

std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("ARCBLADE_SOURCE_DIR")) return env;
    return ARCBLADE_SOURCE_DIR_FALLBACK;
}

double Millis(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time of the whole program, the GL driver's threads included: on
// a busy machine a steadier measure of the work than the wall clock.
double CpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One shipped level in the game, drawn into `window`.
bool MeasureLevel(engine::Window& window, int level, int warm, int frames, LevelFigures& out) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("arcblade-bench-render-" + std::to_string(level) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::gl::GlRenderer* renderer = nullptr;
    bool ok = false;
    {
        scenario::LevelPlay play(
            SourceDir() / "resources", data, level, [&](arcblade::GameSessionOptions& options) {
                options.renderer = [&](engine::Engine& engine) {
                    engine::gl::GlRenderer::Options o;
                    o.es = window.IsEs();
                    o.keepLastFrame = false;  // as the game draws without a screenshot
                    o.present = [&window] {
                        window.Swap();
                        glFinish();
                    };
                    auto r = std::make_unique<engine::gl::GlRenderer>(
                        engine, window.DrawableWidth(), window.DrawableHeight(), o);
                    renderer = r.get();
                    return r;
                };
            });
        if (play.Loaded() && renderer) {
            play.Frames(warm);
            const auto start = Clock::now();
            const double cpu = CpuMillis();
            play.Frames(frames);
            out.frameMs = Millis(start, Clock::now()) / frames;
            out.cpuMs = (CpuMillis() - cpu) / frames;
            out.drawCalls = renderer->LastFrame().drawCalls;
            out.triangles = renderer->LastFrame().triangles;
            ok = true;
        }
    }
    std::filesystem::remove_all(data);
    return ok;
}

GLuint CompileBare(bool es) {
    const std::string head =
        es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const std::string vs = head +
                           "layout(location = 0) in vec3 a_Position;\n"
                           "void main() { gl_Position = vec4(a_Position, 1.0); }\n";
    const std::string fs = head +
                           "layout(location = 0) out vec4 o_Color;\n"
                           "void main() { o_Color = vec4(0.45, 0.5, 0.6, 1.0); }\n";
    auto stage = [](GLenum kind, const std::string& text) {
        GLuint s = glCreateShader(kind);
        const char* p = text.c_str();
        glShaderSource(s, 1, &p, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// `triangles` tiling the screen once in `drawCalls` draws, straight into the
// window; the mean frame in milliseconds (wall clock, and processor time in
// `cpuMs`), or a negative value when GL fails.
double MeasureBare(engine::Window& window, int drawCalls, int triangles, int warm, int frames,
                   double& cpuMs) {
    drawCalls = std::max(drawCalls, 1);
    triangles = std::max(triangles, drawCalls);
    // A grid of cells, two triangles each, as near square as the count allows.
    const int cells = (triangles + 1) / 2;
    int columns = 1;
    while (columns * columns < cells)
        ++columns;
    const int rows = (cells + columns - 1) / columns;
    std::vector<float> vertices;
    vertices.reserve(static_cast<size_t>(cells) * 18);
    for (int i = 0; i < cells; ++i) {
        const float x0 = -1 + 2.0f * static_cast<float>(i % columns) / static_cast<float>(columns);
        const float y0 = -1 + 2.0f * static_cast<float>(i / columns) / static_cast<float>(rows);
        const float x1 = x0 + 2.0f / static_cast<float>(columns);
        const float y1 = y0 + 2.0f / static_cast<float>(rows);
        const float quad[18] = {x0, y0, 0.5f, x1, y0, 0.5f, x1, y1, 0.5f,
                                x0, y0, 0.5f, x1, y1, 0.5f, x0, y1, 0.5f};
        vertices.insert(vertices.end(), quad, quad + 18);
    }
    const GLuint program = CompileBare(window.IsEs());
    if (!program) return -1;
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    const int per = triangles / drawCalls;
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int d = 0; d < drawCalls; ++d) {
            const int count = d + 1 < drawCalls ? per : triangles - per * (drawCalls - 1);
            glDrawArrays(GL_TRIANGLES, d * per * 3, count * 3);
        }
        window.Swap();
        glFinish();
    };
    for (int i = 0; i < warm; ++i)
        frame();
    const auto start = Clock::now();
    const double cpu = CpuMillis();
    for (int i = 0; i < frames; ++i)
        frame();
    const double ms = Millis(start, Clock::now()) / frames;
    cpuMs = (CpuMillis() - cpu) / frames;
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120, warm = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames"))
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--warm"))
            warm = std::max(0, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "bench_render: unknown option '%s' (--frames N, --warm N)\n",
                         argv[i]);
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetLevel(engine::LogLevel::Error);

    const Size sizes[] = {{540, 960}, {1080, 2340}};
    for (const Size& size : sizes) {
        engine::WindowOptions wo;
        wo.width = size.width;
        wo.height = size.height;
        wo.vsync = false;
        wo.resizable = false;
        std::string error;
        auto window = engine::Window::Open(wo, error);
        if (!window) {
            std::fprintf(stderr, "bench_render: %s\n", error.c_str());
            return 4;
        }
        if (size.width == sizes[0].width)
            std::printf("renderer: %s\n", window->ContextDescription().c_str());

        // The level list is read with the first level's session.
        LevelFigures slowest;
        int slowestLevel = -1;
        int levels = 1;
        for (int level = 0; level < levels; ++level) {
            LevelFigures f;
            if (!MeasureLevel(*window, level, warm, frames, f)) {
                std::fprintf(stderr, "bench_render: level %d can't be played\n", level);
                return 1;
            }
            if (auto* config = QuillfenSDK::GameConfig::Instance())
                levels = std::max(levels, static_cast<int>(config->Levels.Levels.size()));
            std::printf("level_frame_ms_%d_%d: %.3f\nlevel_cpu_ms_%d_%d: %.3f\n", level + 1,
                        size.width, f.frameMs, level + 1, size.width, f.cpuMs);
            std::printf("level_draw_calls_%d_%d: %d\nlevel_triangles_%d_%d: %d\n", level + 1,
                        size.width, f.drawCalls, level + 1, size.width, f.triangles);
            if (f.frameMs > slowest.frameMs) slowest = f, slowestLevel = level;
        }
        double bareCpu = 0;
        const double bare =
            MeasureBare(*window, slowest.drawCalls, slowest.triangles, warm, frames, bareCpu);
        if (bare <= 0) {
            std::fprintf(stderr, "bench_render: the bare GL loop can't be built\n");
            return 1;
        }
        const int w = size.width == 540 ? 540 : 1080;
        std::printf("slowest_level_%d: %d\n", w, slowestLevel + 1);
        std::printf("level_cpu_ms_%d: %.3f\nbare_cpu_ms_%d: %.3f\ncpu_over_bare_%d: %.2f\n", w,
                    slowest.cpuMs, w, bareCpu, w, bareCpu > 0 ? slowest.cpuMs / bareCpu : 0.0);
        std::printf("level_frame_ms_%d: %.3f\nbare_frame_ms_%d: %.3f\nframe_over_bare_%d: %.2f\n",
                    w, slowest.frameMs, w, bare, w, slowest.frameMs / bare);
        std::fflush(stdout);
    }
    return 0;
}
