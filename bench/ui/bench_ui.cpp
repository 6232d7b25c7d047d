// One screen canvas with 200 images and 50 texts, laid out, hit-tested and
// batched every frame, headless: the cost of a frame when nothing changed,
// the cost when a HUD's worth of things change (colours, a counter's
// digits, a moving coin), and the heap allocations per frame of the latter.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/render/null/null_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

using namespace engine;

namespace {

struct Screen {
    EngineContext::Scope scope;
    Engine engine;
    NullRenderer renderer{engine, 1080, 1920};
    ScriptedInput* script = new ScriptedInput();
    InputSystem input{engine, std::unique_ptr<InputBackend>(script)};
    UiEventSystem ui{engine};
    std::vector<Image*> images;
    std::vector<Text*> texts;
    RectTransform* coin = nullptr;
    int frame = 0;
    char digits[32] = {};

    Screen() {
        script->SetScreen(1080, 1920, 0);
        Scene& scene = engine.GetScene();
        GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        // Ten panels of twenty images and five texts, as a menu stack would be.
        for (int p = 0; p < 10; ++p) {
            GameObject* panel = scene.CreateObject("panel", &root->GetTransform());
            RectTransform* prt = panel->AddComponent<RectTransform>();
            prt->SetAnchors({0, float(p) / 10}, {1, float(p + 1) / 10});
            prt->SetSizeDelta({-20, -10});
            for (int i = 0; i < 20; ++i) {
                GameObject* go = scene.CreateObject("image", &panel->GetTransform());
                RectTransform* rt = go->AddComponent<RectTransform>();
                rt->SetAnchors({float(i) / 20, 0}, {float(i + 1) / 20, 1});
                rt->SetSizeDelta({-4, -4});
                Image* image = go->AddComponent<Image>();
                if (i % 4 == 0) {
                    image->SetType(ImageType::Filled);
                    image->SetFillAmount(0.7f);
                }
                if (i % 5 == 0) go->AddComponent<Button>();
                images.push_back(image);
            }
            for (int i = 0; i < 5; ++i) {
                GameObject* go = scene.CreateObject("text", &panel->GetTransform());
                RectTransform* rt = go->AddComponent<RectTransform>();
                rt->SetAnchors({float(i) / 5, 0}, {float(i + 1) / 5, 1});
                Text* text = go->AddComponent<Text>();
                text->SetText("Level " + std::to_string(p * 5 + i + 1));
                text->SetFontSize(28 + 4 * i);
                text->SetAlignment(TextAnchor::MiddleCenter);
                texts.push_back(text);
            }
        }
        coin = images[0]->GetComponent<RectTransform>();
        script->MovePointer({540, 960});
    }

    void Change() {
        ++frame;
        for (int i = 0; i < 20; ++i) {
            Image* image = images[size_t((frame * 7 + i * 11) % int(images.size()))];
            image->SetColor({float(frame % 10) / 10, 0.5f, 1, 1});
        }
        std::snprintf(digits, sizeof digits, "%d", 1000 + frame % 9000);
        texts[3]->SetText(digits);
        coin->SetAnchoredPosition({float(frame % 50), 0});
    }
};

void BM_StaticFrame(benchmark::State& state) {
    Screen s;
    s.engine.Frame();
    for (auto _ : state)
        s.engine.Frame();
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangingFrame(benchmark::State& state) {
    Screen s;
    s.engine.Frame();
    for (auto _ : state) {
        s.Change();
        s.engine.Frame();
    }
}
BENCHMARK(BM_ChangingFrame)->Unit(benchmark::kMicrosecond);

// Best mean frame time over a few runs of 200 frames, in microseconds.
template <typename F>
double BestFrameUs(Screen& s, F&& step) {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i)
            step();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count() /
            200;
        best = std::min(best, us);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Screen s;
    for (int i = 0; i < 100; ++i) {  // every buffer reaches its size
        s.Change();
        s.engine.Frame();
    }
    const double still = BestFrameUs(s, [&] { s.engine.Frame(); });
    const double changing = BestFrameUs(s, [&] {
        s.Change();
        s.engine.Frame();
    });
    const int frames = 600;
    const uint64_t before = benchsupport::AllocationCount();
    for (int i = 0; i < frames; ++i) {
        s.Change();
        s.engine.Frame();
    }
    const uint64_t total = benchsupport::AllocationCount() - before;
    std::printf("images: %zu\ntexts: %zu\nbatches: %zu\n", s.images.size(), s.texts.size(),
                s.renderer.LastBatchCount());
    std::printf("ui_frame_us: %.1f\nui_frame_changing_us: %.1f\n", still, changing);
    // Rounded up, so that a single allocation anywhere in the run shows.
    std::printf("allocations_total: %llu\nallocations_per_frame: %llu\n", (unsigned long long)total,
                (unsigned long long)((total + frames - 1) / frames));
    return 0;
}
