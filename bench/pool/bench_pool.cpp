// Pool throughput: a hand-out and its return in steady state (what a bullet
// or a trajectory dot costs), and the level reset that takes everything back.

#include <benchmark/benchmark.h>

#include <vector>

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

BENCHMARK_MAIN();
