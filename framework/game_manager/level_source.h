#pragma once
// What the game manager reads from the configuration assets, in one place:
// the debug switch, the interstitial switches, the level template for the
// stored level and its colour scheme. By default these come from GameConfig
// and GameSettings; a test may install its own source.

namespace engine {
class GameObject;
}

namespace QuillfenSDK {

class LevelSource {
  public:
    virtual ~LevelSource() = default;
    virtual bool IsDebugMode() const = 0;
    virtual bool ShowInterstitialsOnLevelCompleted() const = 0;
    virtual bool ShowInterstitialsOnLevelFailed() const = 0;
    // The template for the stored current level, or null (with an error line).
    virtual const engine::GameObject* CurrentLevelTemplate() const = 0;
    virtual void UpdateColorScheme() const = 0;

    // The source in use; null restores the configuration assets.
    static void Install(const LevelSource* source);
    static const LevelSource& Current();
};

}  // namespace QuillfenSDK
