// Pool throughput: a hand-out and its return in steady state (what a bullet
// or a trajectory dot costs), and the level reset that takes everything back.
// Then prints the heap allocations of one hand-out and return once the pool
// runs steadily (0: the path allocates nothing) and what one costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/alloc_counter.h"

#include "framework/game_manager/game_manager_base.h"
#include "framework/pool/pool_manager.h"
#include "platform/assets/read_context.h"
#include "platform/loop/engine.h"

namespace {

using QuillfenSDK::PoolManager;

// A pool manager with one pool of `quantity` bullets, built at start-up.
PoolManager* MakePool(engine::Engine& engine, engine::Scene& stored, int quantity) {
    engine::Json doc = {{"type", "Template"}, {"objects", {{{"id", 1}, {"name", "Bullet"}}}}};
    engine::ReadContext ctx("bullet.json");
    QuillfenSDK::PoolConfig config;
    config.Template =
        engine::AssetRef<engine::TemplateAsset>(engine::TemplateAsset::Read(doc, ctx));
    config.InitialQuantity = quantity;
    engine::GameObject* src = stored.CreateObject("PoolManager");
    src->AddComponent<PoolManager>()->PoolItemsDefinition[ePoolType::Bullet] = config;
    return engine.GetScene().Instantiate(*src)->GetComponent<PoolManager>();
}

void HandOutAndReturn(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene stored(false);
    PoolManager* pool = MakePool(engine, stored, 64);
    for (auto _ : state) {
        engine::GameObject* b = pool->Dequeue(ePoolType::Bullet, {1, 2, 3});
        pool->Queue(ePoolType::Bullet, b);
    }
}
BENCHMARK(HandOutAndReturn);

void LevelReset(benchmark::State& state) {
    const int lent = int(state.range(0));
    engine::Engine engine;
    engine::Scene stored(false);
    PoolManager* pool = MakePool(engine, stored, lent);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < lent; ++i)
            pool->Dequeue(ePoolType::Bullet);
        state.ResumeTiming();
        QuillfenSDK::GameManagerBase::OnLevelReset.Raise();
    }
    state.SetItemsProcessed(state.iterations() * lent);
}
BENCHMARK(LevelReset)->Arg(32)->Arg(256);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::Engine engine;
    engine::Scene stored(false);
    PoolManager* pool = MakePool(engine, stored, 64);
    // A few bullets stay out, as in play, so a return is not always the last lent.
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(pool->Dequeue(ePoolType::Bullet, {0, 0, 0}));
    auto round = [&](int i) {
        engine::GameObject* b = pool->Dequeue(ePoolType::Bullet, {float(i % 7), 2, 3});
        pool->Queue(ePoolType::Bullet, out[size_t(i) % out.size()]);
        out[size_t(i) % out.size()] = b;
    };
    for (int i = 0; i < 1000; ++i)  // grow the buffers
        round(i);
    const int rounds = 100000;
    uint64_t before = benchsupport::AllocationCount();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        round(i);
    auto t1 = std::chrono::steady_clock::now();
    uint64_t allocations = benchsupport::AllocationCount() - before;
    std::printf("handouts: %d\n", rounds);
    std::printf("handout_and_return_ns: %.0f\n",
                std::chrono::duration<double, std::nano>(t1 - t0).count() / rounds);
    std::printf("allocations_per_handout: %.2f\n", double(allocations) / rounds);
    return 0;
}
