#pragma once
// The shipped game headless on the real resources, for the interface: the
// main scene with its authored screens and HUD, a scripted finger that taps
// screen points, and lookups of authored objects by name.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"
#include "ui/menus/menu_manager.h"

namespace uitest {

class GameFixture : public ::testing::Test {
  protected:
    // Seeds stored values before the game starts, then loads the main scene
    // at `dt` seconds a frame.
    void Start(const std::function<void(engine::SettingsStore&)>& seed = {},
               double dt = 1.0 / 60.0) {
        testsupport::UseShippedGame();
        if (seed) {
            engine::SettingsStore store(data.Path());
            seed(store);
        }
        arcblade::GameSessionOptions options;
        options.dataFolder = data.Path();
        options.clock = std::make_unique<engine::HeadlessClock>(dt);
        auto input = std::make_unique<engine::ScriptedInput>();
        script = input.get();
        options.input = std::move(input);
        session = std::make_unique<arcblade::GameSession>(std::move(options));
        ASSERT_TRUE(session->LoadMainScene());
        Frame();
    }
    ~GameFixture() override {
        session.reset();
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::GameSettings::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }

    void Frame() { session->Engine().Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // By path from a root, "Menu Canvas/Screen_Welcome/Tap To Play"; also inactive objects.
    engine::GameObject* Find(const std::string& path) {
        size_t slash = path.find('/');
        std::string root = path.substr(0, slash);
        for (engine::Transform* t : session->Engine().GetScene().Roots()) {
            if (t->GetGameObject().Name() != root) continue;
            if (slash == std::string::npos) return &t->GetGameObject();
            if (engine::Transform* found = t->Find(path.substr(slash + 1)))
                return &found->GetGameObject();
        }
        ADD_FAILURE() << "no object '" << path << "'";
        return nullptr;
    }
    template <typename T>
    T* Get(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The middle of an authored rectangle, in screen pixels.
    engine::Vector2 Centre(const std::string& name) {
        engine::RectTransform* rect = Get<engine::RectTransform>(name);
        if (!rect) {
            ADD_FAILURE() << "no rectangle '" << name << "'";
            return {0, 0};
        }
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // A finger's press and release on a point, a frame each.
    void Tap(const engine::Vector2& at) {
        script->MovePointer(at);
        script->PressPointer();
        Frame();
        script->ReleasePointer();
        Frame();
    }
    void Tap(const std::string& name) { Tap(Centre(name)); }

    // The one screen shown, "" for none, "several" for more.
    std::string Shown() {
        std::string shown;
        QuillfenSDK::MenuScreensRefs* refs = Menus().MenuScreensRefs.Get();
        for (const auto& [key, screen] : refs->MenuScreenList)
            if (screen.Get() && screen->GetGameObject().ActiveSelf())
                shown = shown.empty() ? key : "several";
        return shown;
    }

    QuillfenSDK::GameManager& Game() { return *QuillfenSDK::GameManager::Instance(); }
    QuillfenSDK::MenuManager& Menus() { return *QuillfenSDK::MenuManager::Instance(); }
    StorageManager& Storage() { return *StorageManager::Instance(); }

    testsupport::TempDir data;
    engine::ScriptedInput* script = nullptr;
    std::unique_ptr<arcblade::GameSession> session;
};

}  // namespace uitest
