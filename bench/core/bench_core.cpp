// Frame cost of a scene of 1,000 objects with per-frame and fixed-step
// components, and the heap allocations per frame once it runs steadily.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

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

// World reads of the leaves of a rig 8 levels deep with 4 leaves per level
// (a hero's bones, an interface panel): with the root still (argument 0) and
// with the root moved before each round (1), as an animated rig is.
void BM_WorldReadsOfADeepRig(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Transform* parent = &scene.CreateObject("root")->GetTransform();
    Transform& root = *parent;
    std::vector<Transform*> leaves;
    for (int depth = 0; depth < 8; ++depth) {
        for (int i = 0; i < 4; ++i) {
            Transform& leaf = scene.CreateObject("leaf", parent)->GetTransform();
            leaf.SetLocalPosition({float(i), 0.5f, 0});
            leaves.push_back(&leaf);
        }
        parent = &scene.CreateObject("bone", parent)->GetTransform();
        parent->SetLocalPosition({0, 1, 0});
        parent->SetLocalEulerAngles({0, 10, 0});
    }
    const bool moving = state.range(0) != 0;
    float x = 0;
    Vector3 sum(0);
    for (auto _ : state) {
        if (moving) root.SetLocalPosition({x += 0.001f, 0, 0});
        for (Transform* t : leaves)
            sum += t->Position() + t->Forward();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * int64_t(leaves.size()));
}
BENCHMARK(BM_WorldReadsOfADeepRig)->Arg(0)->Arg(1);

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
