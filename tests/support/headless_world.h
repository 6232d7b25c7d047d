#pragma once
// A headless world for tests of game components, without the shipped scene:
// its own engine context, an engine with tweens, scripted input, the null
// renderer, an in-memory store and a GameConfig of the test's own in a fresh
// resources folder. Tests that play the real game use shipped_game.h.

#include <memory>
#include <string>

#include "framework/config/game_config.h"
#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/core/engine_context.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/render/null/null_renderer.h"
#include "platform/storage/settings_store.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/test_support.h"

namespace testsupport {

// A level list with no templates: the game manager only keeps the state.
class NoLevels : public QuillfenSDK::LevelSource {
  public:
    bool IsDebugMode() const override { return false; }
    bool ShowInterstitialsOnLevelCompleted() const override { return false; }
    bool ShowInterstitialsOnLevelFailed() const override { return false; }
    const engine::GameObject* CurrentLevelTemplate() const override { return nullptr; }
    void UpdateColorScheme() const override {}
};

// Installs the configuration, the level list and the store while it lives.
class WorldSetup {
  public:
    WorldSetup(const TempDir& dir, const std::string& gameConfig, QuillfenSDK::LevelSource& levels,
               engine::SettingsStore& store) {
        WriteFile(dir.Path() / "GameConfig.json", gameConfig);
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
    }
    ~WorldSetup() {
        QuillfenSDK::LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        QuillfenSDK::GameConfig::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }
    WorldSetup(const WorldSetup&) = delete;
    WorldSetup& operator=(const WorldSetup&) = delete;
};

class HeadlessWorld {
  public:
    explicit HeadlessWorld(const std::string& gameConfig = R"({"type": "GameConfig"})")
        : setup(dir, gameConfig, levels, store) {}
    // The scene's components let go before the facilities they use.
    ~HeadlessWorld() { engine.Shutdown(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    // At the headless 1/60 s per frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::EngineContext::Scope scope;
    TempDir dir;
    NoLevels levels;
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    WorldSetup setup;
    engine::Engine engine;
    engine::TweenManager tweens{&engine};
    engine::ScriptedInput* script = new engine::ScriptedInput();
    engine::InputSystem input{engine, std::unique_ptr<engine::InputBackend>(script)};
    engine::NullRenderer renderer{engine};
};

}  // namespace testsupport
