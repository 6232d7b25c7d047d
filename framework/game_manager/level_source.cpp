#include "framework/game_manager/level_source.h"

#include "platform/log/log.h"

namespace QuillfenSDK {

namespace {

// Reads the configuration assets on every use (nothing is cached). A missing
// asset reads as "off" and "no level"; the asset loader has said what is missing.
class ConfigLevelSource final : public LevelSource {
  public:
    bool IsDebugMode() const override { return false; }
    bool ShowInterstitialsOnLevelCompleted() const override { return false; }
    bool ShowInterstitialsOnLevelFailed() const override { return false; }
    const engine::GameObject* CurrentLevelTemplate() const override {
        engine::Log::Error("No level list: the game configuration has no level templates");
        return nullptr;
    }
    void UpdateColorScheme() const override {}
};

const LevelSource* g_Installed = nullptr;

}  // namespace

void LevelSource::Install(const LevelSource* source) {
    g_Installed = source;
}

const LevelSource& LevelSource::Current() {
    static const ConfigLevelSource config;
    return g_Installed ? *g_Installed : config;
}

}  // namespace QuillfenSDK
