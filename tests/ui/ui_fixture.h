#pragma once
// The ground the game's interface stands on, headless: engine, tweens,
// scripted input, the interface's event system, null drawing and haptics,
// an in-memory store and a GameConfig of the test's own.

#include <gtest/gtest.h>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/null/null_renderer.h"
#include "platform/storage/settings_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_event_system.h"
#include "tests/support/test_support.h"

namespace uitest {

class NoLevels : public QuillfenSDK::LevelSource {
  public:
    bool IsDebugMode() const override { return false; }
    bool ShowInterstitialsOnLevelCompleted() const override { return false; }
    bool ShowInterstitialsOnLevelFailed() const override { return false; }
    const engine::GameObject* CurrentLevelTemplate() const override { return nullptr; }
    void UpdateColorScheme() const override {}
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        testsupport::WriteFile(dir.Path() / "GameConfig.json", R"({"type": "GameConfig"})");
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
    }
    ~UiFixture() override {
        engine.Shutdown();
        QuillfenSDK::LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        QuillfenSDK::GameConfig::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }
    engine::GameObject* Object(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine.GetScene().CreateObject(name);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::EngineContext::Scope scope;
    testsupport::TempDir dir;
    NoLevels levels;
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    engine::Engine engine;
    engine::TweenManager tweens{&engine};
    engine::ScriptedInput* script = new engine::ScriptedInput();
    engine::InputSystem input{engine, std::unique_ptr<engine::InputBackend>(script)};
    engine::NullRenderer renderer{engine};
    engine::UiEventSystem events{engine};
    engine::NullHaptics haptics;
};

}  // namespace uitest
