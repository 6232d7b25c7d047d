#pragma once
// A headless engine with tweens, input, null drawing, null sound and
// haptics, and an in-memory store: the ground the feedback components
// stand on.

#include <gtest/gtest.h>

#include "framework/config/game_config.h"
#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/audio/null/null_audio.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/render/null/null_renderer.h"
#include "platform/storage/settings_store.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/test_support.h"

namespace feedbacktest {

class NoLevels : public QuillfenSDK::LevelSource {
  public:
    bool IsDebugMode() const override { return false; }
    bool ShowInterstitialsOnLevelCompleted() const override { return false; }
    bool ShowInterstitialsOnLevelFailed() const override { return false; }
    const engine::GameObject* CurrentLevelTemplate() const override { return nullptr; }
    void UpdateColorScheme() const override {}
};

class FeedbackFixture : public ::testing::Test {
  protected:
    FeedbackFixture() {
        testsupport::WriteFile(dir.Path() / "GameConfig.json", R"({"type": "GameConfig"})");
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
    }
    ~FeedbackFixture() override {
        engine.Shutdown();
        QuillfenSDK::LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        QuillfenSDK::GameConfig::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }
    template <typename T>
    T* Make(const char* name = "Object") {
        return engine.GetScene().CreateObject(name)->AddComponent<T>();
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
    engine::NullAudio audio{engine};
    engine::NullHaptics haptics;
};

}  // namespace feedbacktest
