#pragma once
// Colour schemes and the shared materials they recolour.

#include "platform/assets/asset_ref.h"
#include "platform/assets/field_table.h"
#include "platform/assets/material.h"

namespace QuillfenSDK {

struct MaterialRefrences {
    engine::AssetRef<engine::Material> GroundMaterial;
    engine::AssetRef<engine::Material> ColorAMaterial;
    engine::AssetRef<engine::Material> ColorBMaterial;
    engine::AssetRef<engine::Material> ColorCMaterial;
    engine::AssetRef<engine::Material> PlayerMaterial;
    engine::AssetRef<engine::Material> EnemyMaterial;

    static void Fields(engine::FieldTable<MaterialRefrences>& t) {
        t.Field("GroundMaterial", &MaterialRefrences::GroundMaterial)
            .Field("ColorAMaterial", &MaterialRefrences::ColorAMaterial)
            .Field("ColorBMaterial", &MaterialRefrences::ColorBMaterial)
            .Field("ColorCMaterial", &MaterialRefrences::ColorCMaterial)
            .Field("PlayerMaterial", &MaterialRefrences::PlayerMaterial)
            .Field("EnemyMaterial", &MaterialRefrences::EnemyMaterial);
    }
};

struct ColorSchemes {
    engine::Color GroundColor{1, 1, 1, 1};
    engine::Color WallsColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color DoorsColor{0, 0, 0, 1};
    engine::Color Outside{1, 1, 1, 1};
    engine::Color Enemy{1, 0, 0, 1};
    engine::Color Player{0, 0, 1, 1};

    // Sets the main colour of each shared material of the game configuration
    // to this scheme's colour: ground, walls, doors, outside, player, enemy.
    // A material the configuration does not name is skipped.
    void ApplyColorTheme() const;

    static void Fields(engine::FieldTable<ColorSchemes>& t) {
        t.Field("GroundColor", &ColorSchemes::GroundColor)
            .Field("WallsColor", &ColorSchemes::WallsColor)
            .Field("DoorsColor", &ColorSchemes::DoorsColor)
            .Field("Outside", &ColorSchemes::Outside)
            .Field("Enemy", &ColorSchemes::Enemy)
            .Field("Player", &ColorSchemes::Player);
    }
};

}  // namespace QuillfenSDK
