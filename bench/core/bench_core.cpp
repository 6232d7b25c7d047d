// Frame cost of a scene of 1,000 objects with per-frame and fixed-step
// components, and the heap allocations per frame once it runs steadily.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/alloc_counter.h"
#include "platform/core/game_object.h"
#include "platform/loop/engine.h"
#include "platform/math/math.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float speed = 90;
    void OnUpdate() override { GetTransform().Rotate({0, speed * Time::DeltaTime(), 0}); }
};

struct Mover : Component {
    Vector3 velocity{0, 0, 1};
    void OnFixedUpdate() override {
        Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + velocity * Time::DeltaTime());
    }
};

struct Idle : Component {};  // no per-step work: must cost nothing per frame

void Populate(Engine& engine, int count) {
    Scene& scene = engine.GetScene();
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateObject("object");
        go->AddComponent<Spinner>();
        go->AddComponent<Mover>();
        go->AddComponent<Idle>();
    }
}

void BM_Frame1000Objects(benchmark::State& state) {
    Engine engine;
    Populate(engine, 1000);
    engine.Run(10);  // start handlers, list compaction
    for (auto _ : state)
        engine.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Steady state: after the first frames, a frame should allocate nothing.
    Engine engine;
    Populate(engine, 1000);
    engine.Run(10);
    const int frames = 600;
    uint64_t before = benchsupport::AllocationCount();
    engine.Run(frames);
    uint64_t after = benchsupport::AllocationCount();
    // Rounded up, so that a single allocation anywhere in the run shows.
    unsigned long long total = after - before;
    std::printf("objects: 1000\nframes: %d\nallocations_total: %llu\nallocations_per_frame: %llu\n",
                frames, total, (total + frames - 1) / frames);
    return 0;
}
