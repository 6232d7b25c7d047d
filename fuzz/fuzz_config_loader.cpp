// Arbitrary bytes as a configuration asset (GameConfig or GameSettings):
// reading must end in an asset or one error; a read GameConfig answers its
// level and enemy questions for any stored level.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/assets/json_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ReadContext ctx("fuzz.json", &fuzzsupport::Database());
    engine::Json doc;
    if (!fuzzsupport::ParseInput(data, size, ctx, doc)) return 0;
    QuillfenSDK::GameConfig config;
    if (engine::RecordFields<QuillfenSDK::GameConfig>().Read(config, doc, ctx, {"type"})) {
        static const int levels[] = {0, 1, 7, -1, -7, 2147483647, -2147483647 - 1};
        for (int level : levels) {
            QuillfenSDK::LevelsVariablesEditorBase::SetStoredLevelReader([level] { return level; });
            (void)config.Levels.CurrentLevelIndex();
            (void)config.Levels.CurrentLevel();
        }
        for (int type = -1; type < 6; ++type)
            (void)config.GamePlay.GetEnemySettings(static_cast<eEnemyType>(type));
        (void)config.Camera.CameraPositions.GetCameraPosition(eGameState::Idle);
    }
    engine::ReadContext settingsCtx("fuzz.json", &fuzzsupport::Database());
    QuillfenSDK::GameSettings settings;
    (void)engine::RecordFields<QuillfenSDK::GameSettings>().Read(settings, doc, settingsCtx,
                                                                 {"type"});
    return 0;
}
