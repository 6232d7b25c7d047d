// One screen canvas with 200 images and 50 texts, laid out, hit-tested and
// batched every frame, headless: the cost of a frame when nothing changed,
// the cost when a HUD's worth of things change (colours, a counter's
// digits, a moving coin), and the heap allocations per frame of the latter.
// Then a level's worth of world-space charge dials over characters that walk
// and turn every frame, their radial fills changing: the cost of that frame
// and its allocations.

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

// Twelve characters, each with a world canvas above it: a backing, a
// radial dial and a needle, as the enemies carry.
struct Dials {
    EngineContext::Scope scope;
    Engine engine;
    NullRenderer renderer{engine, 1080, 1920};
    UiEventSystem ui{engine};
    std::vector<Transform*> walkers;
    std::vector<Image*> dials;
    std::vector<Transform*> needles;
    int frame = 0;

    Dials() {
        Scene& scene = engine.GetScene();
        for (int i = 0; i < 12; ++i) {
            GameObject* walker = scene.CreateObject("walker");
            walker->GetTransform().SetPosition({float(i) * 2, 0, 0});
            GameObject* holder = scene.CreateObject("Canvas", &walker->GetTransform());
            holder->GetTransform().SetLocalPosition({0, 2.5f, 0});
            holder->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
            holder->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
            holder->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
            auto part = [&](const char* name, Transform& parent) {
                GameObject* go = scene.CreateObject(name, &parent);
                go->AddComponent<RectTransform>()->Stretch();
                return go->AddComponent<Image>();
            };
            part("Back", holder->GetTransform());
            Image* dial = part("Fill", holder->GetTransform());
            dial->SetType(ImageType::Filled);
            dial->SetFillAmount(0);
            Image* needle = part("Needle", holder->GetTransform());
            walkers.push_back(&walker->GetTransform());
            dials.push_back(dial);
            needles.push_back(&needle->GetTransform());
        }
    }

    void Step() {
        ++frame;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float t = float(frame + int(i) * 7);
            walkers[i]->SetPositionAndRotation({float(i) * 2 + 0.01f * float(frame % 100), 0, 0},
                                               math::Euler(0, t, 0));
            const float fill = float((frame + int(i) * 13) % 120) / 120.0f;
            dials[i]->SetFillAmount(fill);
            needles[i]->SetLocalRotation(math::Euler(0, 0, fill * 180 + 180));
        }
    }
};

// One frame of a benchmark scene, after `change` (if any) has moved things in it.
template <typename Fixture>
void Frame(Fixture& fixture, void (Fixture::*change)()) {
    if (change) (fixture.*change)();
    fixture.engine.Frame();
}

template <typename Fixture>
void TimeFrames(benchmark::State& state, void (Fixture::*change)()) {
    Fixture fixture;
    fixture.engine.Frame();
    for (auto _ : state)
        Frame(fixture, change);
}
void BM_WorldDialsFrame(benchmark::State& state) {
    TimeFrames<Dials>(state, &Dials::Step);
}
BENCHMARK(BM_WorldDialsFrame)->Unit(benchmark::kMicrosecond);
void BM_StaticFrame(benchmark::State& state) {
    TimeFrames<Screen>(state, nullptr);
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMicrosecond);
void BM_ChangingFrame(benchmark::State& state) {
    TimeFrames<Screen>(state, &Screen::Change);
}
BENCHMARK(BM_ChangingFrame)->Unit(benchmark::kMicrosecond);

// Best mean frame time over a few runs of 200 frames, in microseconds.
template <typename F>
double BestFrameUs(F&& step) {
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

// Heap allocations over `frames` frames of `step`.
template <typename F>
uint64_t AllocationsOver(int frames, F&& step) {
    const uint64_t before = benchsupport::AllocationCount();
    for (int i = 0; i < frames; ++i)
        step();
    return benchsupport::AllocationCount() - before;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Screen s;
    const auto changeScreen = [&] { Frame(s, &Screen::Change); };
    for (int i = 0; i < 100; ++i)  // every buffer reaches its size
        changeScreen();
    const double still = BestFrameUs([&] { s.engine.Frame(); });
    const double changing = BestFrameUs(changeScreen);
    const int frames = 600;
    const uint64_t total = AllocationsOver(frames, changeScreen);
    std::printf("images: %zu\ntexts: %zu\nbatches: %zu\n", s.images.size(), s.texts.size(),
                s.renderer.LastBatchCount());
    std::printf("ui_frame_us: %.1f\nui_frame_changing_us: %.1f\n", still, changing);
    // Rounded up, so that a single allocation anywhere in the run shows.
    std::printf("allocations_total: %llu\nallocations_per_frame: %llu\n", (unsigned long long)total,
                (unsigned long long)((total + frames - 1) / frames));

    Dials d;
    const auto stepDials = [&] { Frame(d, &Dials::Step); };
    for (int i = 0; i < 120; ++i)  // every dial has been empty and full
        stepDials();
    const double dials = BestFrameUs(stepDials);
    const uint64_t dialsTotal = AllocationsOver(frames, stepDials);
    std::printf("dials: %zu\nworld_dials_frame_us: %.1f\nworld_dials_allocations_total: %llu\n",
                d.dials.size(), dials, (unsigned long long)dialsTotal);
    return 0;
}
