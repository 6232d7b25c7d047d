#pragma once
// For tests that play the real game: the shipped resources folder, fresh
// configuration singletons and every type the data may name.

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/assets/asset_database.h"
#include "tests/support/test_support.h"

namespace testsupport {

inline void UseShippedGame() {
    engine::AssetDatabase::Global().SetRoot(SourceDir() / "resources");
    QuillfenSDK::GameConfig::ResetInstance();
    QuillfenSDK::GameSettings::ResetInstance();
    arcblade::GameSession::RegisterTypes();
}

}  // namespace testsupport
