#pragma once
// A resources folder of its own for each test, with the configuration
// singletons forgotten before and after.

#include <gtest/gtest.h>

#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/assets/asset_database.h"
#include "tests/support/test_support.h"

struct ConfigFixture : ::testing::Test {
    ConfigFixture() { Reset(dir.Path()); }
    ~ConfigFixture() override { Reset({}); }
    static void Reset(const std::filesystem::path& root) {
        engine::AssetDatabase::Global().SetRoot(root);
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::GameSettings::ResetInstance();
        QuillfenSDK::LevelsVariablesEditorBase::SetStoredLevelReader(nullptr);
    }
    void Write(const std::string& path, const std::string& text) {
        testsupport::WriteFile(dir.Path() / path, text);
    }
    testsupport::TempDir dir;
};
