// Reading a level-sized template (parse, make objects, read fields, resolve
// references), copying it into the live scene, and the per-read cost of the
// configuration lookup that readers make on every use.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/config/game_config.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json_file.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

// A plain struct, not a component: Fields lists its members by JSON key, which lets Enemy hold it
// as a nested object. The generated level text gives only Speed and leaves Count out.
struct Settings {
    float Speed = 1;
    int Count = 2;
    static void Fields(FieldTable<Settings>& t) {
        t.Field("Speed", &Settings::Speed).Field("Count", &Settings::Count);
    }
};

class Enemy : public Component {
  public:
    float m_Speed = 1;
    Vector3 m_Offset{0, 0, 0};
    Color m_Tint;
    Settings m_Settings;
    Ref<GameObject> m_Target;
};

ComponentRegistry& Registry() {
    // Built on the first call and shared afterwards, so the registration cost is paid once, and
    // the pointer handed to each read stays valid until the program exits.
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        r.Add<Enemy>("Enemy")
            .Field("m_Speed", &Enemy::m_Speed)
            .Field("m_Offset", &Enemy::m_Offset)
            .Field("m_Tint", &Enemy::m_Tint)
            .Field("m_Settings", &Enemy::m_Settings)
            .Field("m_Target", &Enemy::m_Target);
        return r;
    }();
    return registry;
}

// A level root with `count` children, each with a component pointing at the root.
std::string LevelText(int count) {
    // The root goes in without a comma and each child brings its own in front, so the array is
    // valid JSON even with a count of 0.
    std::string objects = R"({"id": 1, "name": "Level"})";
    // Id 1 belongs to the root, so children start at 2: a count of 50 gives ids 2 to 51.
    for (int i = 2; i <= count + 1; ++i) {
        objects += ",{\"id\": " + std::to_string(i) +
                   R"(, "parent": 1, "name": "E", "position": [1, 0, 2], "rotation": [0, 90, 0],)"
                   R"( "components": [{"type": "Enemy", "m_Speed": 3, "m_Offset": [0, 1, 0],)"
                   R"( "m_Tint": [1, 0, 0], "m_Settings": {"Speed": 4}, "m_Target": 1}]})";
    }
    return R"({"type": "Template", "objects": [)" + objects + "]}";
}

void BM_ReadTemplate(benchmark::State& state) {
    std::string text = LevelText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The context and document are new in each pass, so parsing is timed along with the read
        // and no state carries over.
        ReadContext ctx("level.json");
        Json doc;
        ParseJson(text, ctx, doc);
        auto asset = TemplateAsset::Read(doc, ctx, &Registry());
        benchmark::DoNotOptimize(asset);
    }
    // Items are children only: with an argument of 50, each pass reads 51 objects but counts 50.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadTemplate)->Arg(50)->Arg(500);

void BM_InstantiateTemplate(benchmark::State& state) {
    std::string text = LevelText(static_cast<int>(state.range(0)));
    ReadContext ctx("level.json");
    Json doc;
    ParseJson(text, ctx, doc);
    auto asset = TemplateAsset::Read(doc, ctx, &Registry());
    Engine engine;
    for (auto _ : state) {
        GameObject* copy = asset->Instantiate(engine.GetScene());
        // Removing the copy inside the loop keeps the scene from growing between passes, so the
        // time per item covers both creation and destruction.
        engine.GetScene().DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateTemplate)->Arg(50)->Arg(500);

void BM_ConfigInstancePerRead(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "arcblade-bench-assets";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the lookup below can read it.
    std::ofstream(dir / "GameConfig.json") << R"({"type": "GameConfig"})";
    AssetDatabase::Global().SetRoot(dir);
    QuillfenSDK::GameConfig::ResetInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(QuillfenSDK::GameConfig::Instance()->Player.BulletForce);
    AssetDatabase::Global().SetRoot({});
    QuillfenSDK::GameConfig::ResetInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ConfigInstancePerRead);

}  // namespace

BENCHMARK_MAIN();
