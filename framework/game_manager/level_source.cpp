/*
 * Settles where the game manager's configuration answers come from: callers ask Current(), which
 * returns the installed source or else a shared fallback. That fallback takes the debug switch,
 * level template and colour scheme from GameConfig and the interstitial switches from
 * GameSettings. An installed source is only borrowed, so it must outlive its use here.
 */
#include "framework/game_manager/level_source.h"

#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/log/log.h"

namespace QuillfenSDK {

namespace {

// Reads the configuration assets on every use (nothing is cached). A missing
// asset reads as "off" and "no level"; the asset lookup has already said
// which asset is missing.
class ConfigLevelSource final : public LevelSource {
  public:
    bool IsDebugMode() const override {
        const GameConfig* config = GameConfig::Instance();
        return config && config->Debug.IsDebugMode();
    }
    bool ShowInterstitialsOnLevelCompleted() const override {
        const GameSettings* settings = GameSettings::Instance();
        return settings && settings->AdSettings.ShowInterestialsOnLevelCompleted;
    }
    bool ShowInterstitialsOnLevelFailed() const override {
        const GameSettings* settings = GameSettings::Instance();
        return settings && settings->AdSettings.ShowInterestialsOnLevelFailed;
    }
    const engine::GameObject* CurrentLevelTemplate() const override {
        const GameConfig* config = GameConfig::Instance();
        if (!config) return nullptr;
        const LevelsVariablesEditor& levels = config->Levels;
        const engine::TemplateAsset* level = levels.CurrentLevel();
        // No asset and an asset without a root both end as null, so one block below explains
        // either case.
        const engine::GameObject* root = level ? level->Root() : nullptr;
        if (!root) {
            // The order of these tests matters: the last message indexes Levels, so an empty list
            // must be ruled out first. A stored level of -1 gets the tutorial message even when
            // the list is empty.
            int stored = LevelsVariablesEditorBase::StoredLevel();
            if (stored < 0)
                engine::Log::Error("GameConfig: no tutorial level to play for stored level {}",
                                   stored);
            else if (levels.Levels.empty())
                engine::Log::Error("GameConfig: the level list is empty; no level to load");
            else
                engine::Log::Error("GameConfig: level template {} ('{}') can't be loaded",
                                   levels.CurrentLevelIndex(),
                                   levels.Levels[size_t(levels.CurrentLevelIndex())].Path());
        }
        return root;
    }
    void UpdateColorScheme() const override {
        if (const GameConfig* config = GameConfig::Instance()) config->Levels.UpdateColorScheme();
    }
};

const LevelSource* g_Installed = nullptr;

}  // namespace

void LevelSource::Install(const LevelSource* source) {
    g_Installed = source;
}

const LevelSource& LevelSource::Current() {
    static const ConfigLevelSource config;
    // Checked on each call, so Install affects the next Current(), while a reference obtained
    // earlier still points to the previous source.
    return g_Installed ? *g_Installed : config;
}

}  // namespace QuillfenSDK
