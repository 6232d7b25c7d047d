/*
 * Writes a scheme's colours into the material objects named by the game configuration, so
 * everything that shares those materials changes together. A missing configuration leaves them
 * untouched.
 */
#include "framework/config/color_schemes.h"

#include "framework/config/game_config.h"

namespace QuillfenSDK {

namespace {

void Recolour(const engine::AssetRef<engine::Material>& material, const engine::Color& color) {
    if (engine::Material* m = material.Get()) m->SetMainColor(color);
}

}  // namespace

void ColorSchemes::ApplyColorTheme() const {
    GameConfig* config = GameConfig::Instance();
    if (!config) return;  // the missing asset has been reported
    const QuillfenSDK::MaterialRefrences& m = config->Levels.MaterialRefrences;
    Recolour(m.GroundMaterial, GroundColor);
    // The material names do not show their use: A takes the walls, B the doors and C the outside.
    Recolour(m.ColorAMaterial, WallsColor);
    Recolour(m.ColorBMaterial, DoorsColor);
    Recolour(m.ColorCMaterial, Outside);
    Recolour(m.PlayerMaterial, Player);
    Recolour(m.EnemyMaterial, Enemy);
}

}  // namespace QuillfenSDK
