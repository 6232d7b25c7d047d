// arcblade in a browser: the page's entry point. Picks the browser's
// backends (the canvas with WebGL2, the page's input, the browser's frame
// loop and clock), loads the game from the resources packed with the page
// and hands the frames to the browser. The page (platform/window/web) shows
// the loading screen until the first frame and any message sent here.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_probe.h"
#include "app/game_session.h"
#include "framework/config/config_check.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/resources_folder.h"
#include "platform/input/web/web_input.h"
#include "platform/log/log.h"
#include "platform/loop/web/browser_loop.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/window/web/web_canvas.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kResources = "/resources";  // where the page's data is packed

// What stays alive after main returns, while the browser runs the frames.
struct WebGame {
    std::unique_ptr<engine::WebCanvas> canvas;
    engine::BrowserClock* clock = nullptr;       // owned by the engine
    engine::gl::GlRenderer* renderer = nullptr;  // owned by the session
    std::unique_ptr<arcblade::GameSession> session;
    std::string probe;
};

WebGame* g_Game = nullptr;

int Fail(const std::string& text) {
    engine::Log::Error("{}", text);
    engine::WebCanvas::ShowPageMessage(text);
    return 1;
}

// clang-format off
EM_JS(void, TellPageFirstFrame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});
// clang-format on

}  // namespace

// The page's test hook: the game's state as JSON (app/game_probe.h), valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arcblade_probe() {
    if (!g_Game || !g_Game->session) return "{}";
    g_Game->probe = arcblade::GameProbeJson();
    return g_Game->probe.c_str();
}

// The page's frame statistics over the last `frames` frames: mean and 99th
// percentile of the frame interval and of the engine's work, in milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arcblade_frame_stats(int frames) {
    static std::string text;
    const engine::BrowserFrameTimes& t = engine::BrowserFrameStats();
    auto summary = [frames](const std::vector<float>& all) {
        size_t n = std::min(all.size(), static_cast<size_t>(std::max(frames, 1)));
        std::vector<float> last(all.end() - static_cast<std::ptrdiff_t>(n), all.end());
        std::sort(last.begin(), last.end());
        double mean = 0;
        for (float ms : last)
            mean += ms;
        if (n > 0) mean /= static_cast<double>(n);
        double p99 = n ? last[std::min(n - 1, n * 99 / 100)] : 0;
        return nlohmann::json{{"frames", n}, {"meanMs", mean}, {"p99Ms", p99}};
    };
    text = nlohmann::json{{"interval", summary(t.intervalMs)}, {"work", summary(t.workMs)}}.dump();
    return text.c_str();
}

int main() {
    engine::ResourcesLookup resources = engine::FindResourcesFolder(kResources, "");
    if (!resources.folder) return Fail("The game's data is missing: " + resources.error);
    engine::AssetDatabase::Global().SetRoot(*resources.folder);
    if (std::string problem = QuillfenSDK::CheckConfiguration(); !problem.empty())
        return Fail("The game's data can't be used: " + problem);

    auto game = std::make_unique<WebGame>();
    std::string error;
    game->canvas = engine::WebCanvas::Open(kCanvas, error);
    if (!game->canvas)
        return Fail("Arcblade needs WebGL 2, which this browser does not offer (" + error + ").");
    engine::Log::Info("Canvas {} x {} pixels at {}x, {}", game->canvas->DrawableWidth(),
                      game->canvas->DrawableHeight(), game->canvas->PixelRatio(),
                      game->canvas->ContextDescription());

    arcblade::GameSession::RegisterTypes();
    arcblade::GameSessionOptions options;
    options.dataFolder = engine::FindDataFolder({"Arcblade", "Arcblade"});
    auto clock = std::make_unique<engine::BrowserClock>();
    game->clock = clock.get();
    options.clock = std::move(clock);
    options.input = std::make_unique<engine::WebInput>(*game->canvas, kCanvas);
    WebGame* g = game.get();
    options.renderer = [g](engine::Engine& engine) {
        engine::gl::GlRenderer::Options o;
        o.es = true;
        // The browser shows the frame when the animation frame returns.
        o.present = [] {};
        auto r = std::make_unique<engine::gl::GlRenderer>(engine, g->canvas->DrawableWidth(),
                                                          g->canvas->DrawableHeight(), o);
        g->renderer = r.get();
        return r;
    };
    options.soundAndRumble = true;
    game->session = std::make_unique<arcblade::GameSession>(std::move(options));
    if (!game->session->LoadMainScene())
        return Fail(std::string("The scene ") + arcblade::GameSession::kMainScene +
                    " can't be loaded (see the browser's console)");

    g_Game = game.release();
    engine::BrowserLoopHooks hooks;
    hooks.beforeFrame = [g] {
        if (g->canvas->Hidden()) {
            // Nothing is shown; time goes on from here when the page is back.
            g->clock->Restart();
            return false;
        }
        if (g->canvas->Refresh() && g->renderer)
            g->renderer->SetSize(g->canvas->DrawableWidth(), g->canvas->DrawableHeight());
        return true;
    };
    hooks.firstFrame = [] { TellPageFirstFrame(); };
    engine::RunInBrowser(g->session->Engine(), std::move(hooks));
    return 0;
}
