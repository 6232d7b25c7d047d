// A crowd of the shipped enemies around a standing hero inside four walls,
// headless, in the real game session: the cost of one frame while they
// turn, charge, aim, walk up, stab and fire pooled bullets, and the heap
// allocations per frame in steady state. Turning, charging, posing and
// stabbing allocate nothing; what is counted comes from shots: a bullet
// stopped by a wall stays lent until the level reset, so once the pool's
// free list is empty each shot makes one more copy.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "bench/support/alloc_counter.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_base.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/template_asset.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"

namespace {

class StandInLevel : public QuillfenSDK::LevelBase {
  public:
    engine::Ref<engine::Component> hero;
    engine::Ref<engine::Component> PlayerComponent() const override { return hero; }
};
class HeroStandIn : public engine::Component {};

std::filesystem::path Resources() {
    if (const char* dir = std::getenv("ARCBLADE_SOURCE_DIR"))
        return std::filesystem::path(dir) / "resources";
    return std::filesystem::path(ARCBLADE_SOURCE_DIR_FALLBACK) / "resources";
}

void EnemyCrowdFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::AssetDatabase::Global().SetRoot(Resources());
    QuillfenSDK::GameConfig::ResetInstance();
    QuillfenSDK::GameSettings::ResetInstance();
    arcblade::GameSession::RegisterTypes();
    auto session = std::make_unique<arcblade::GameSession>(arcblade::GameSessionOptions{});
    if (!session->LoadMainScene()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::Engine& eng = session->Engine();
    eng.Frame();
    auto& game = *QuillfenSDK::GameManager::Instance();
    game.LevelObject()->SetActive(false);  // only the crowd plays
    engine::Scene& scene = eng.GetScene();
    engine::GameObject* levelObject = scene.CreateObject("Crowd");
    auto* level = levelObject->AddComponent<StandInLevel>();
    engine::GameObject* hero = scene.CreateObject("Hero", &levelObject->GetTransform());
    level->hero = hero->AddComponent<HeroStandIn>();
    game.CurrentLevel = level;

    // Ground to stand on, and walls round it that stop the bullets, as a level's do.
    engine::GameObject* ground = scene.CreateObject("Ground", &levelObject->GetTransform());
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({26, 1, 26});
    for (int side = 0; side < 4; ++side) {
        engine::GameObject* wall = scene.CreateObject("Wall", &levelObject->GetTransform());
        wall->SetTag("Wall");
        const float d = 12;
        const engine::Vector3 at[] = {{d, 1, 0}, {-d, 1, 0}, {0, 1, d}, {0, 1, -d}};
        wall->GetTransform().SetPosition(at[side]);
        wall->AddComponent<engine::BoxCollider>()->SetSize(side < 2 ? engine::Vector3(1, 2, 2 * d)
                                                                    : engine::Vector3(2 * d, 2, 1));
    }
    const char* kinds[] = {"prefabs/enemy_pistol.json", "prefabs/enemy_rifle.json",
                           "prefabs/enemy_knife.json", "prefabs/enemy_sword_shield.json"};
    for (int i = 0; i < count; ++i) {
        auto t = engine::AssetDatabase::Global().Load<engine::TemplateAsset>(kinds[i % 4]);
        const float a = float(i) / float(count) * 6.2831853f;
        const float r = 3.0f + float(i % 3) * 1.5f;  // inside attack and detection ranges
        t->Instantiate(scene, {r * std::sin(a), 0, r * std::cos(a)}, engine::Quaternion(1, 0, 0, 0),
                       &levelObject->GetTransform());
    }
    game.SetGameState(eGameState::Playing);
    // Warm up: every enemy has fired, stabbed and posed; the bullet pool has grown.
    for (int i = 0; i < 300; ++i)
        eng.Frame();

    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = benchsupport::AllocationCount();
        eng.Frame();
        allocations += benchsupport::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(frames);
    state.counters["enemies"] = count;
    session.reset();
}
BENCHMARK(EnemyCrowdFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
