/*
 * Gathers the tuning records into one asset object, reached through the inherited Instance(),
 * which looks it up on first use. Fields binds the records to text names, and the records describe
 * their own values through their own Fields. A reader checks Instance() for null and then follows
 * a path such as Instance()->Levels.CurrentLevel().
 */
#pragma once
// GameConfig: every tuning value of the game and the level list, in one
// configuration asset (resources file with "type": "GameConfig").

#include "framework/config/camera_records.h"
#include "framework/config/debug_variables_editor.h"
#include "framework/config/gameplay_variables_editor.h"
#include "framework/config/hud_variables_editor.h"
#include "framework/config/input_variables_editor.h"
#include "framework/config/levels_variables_editor.h"
#include "framework/config/menu_variables_editor.h"
#include "framework/config/player_variables_editor.h"
#include "framework/config/singleton_config_asset.h"

namespace QuillfenSDK {

class GameConfig;

// The forward declaration is enough here, because the body of Instance() is compiled when it is
// used, by which time GameConfig is complete.
class GameConfigBase : public SingletonConfigAsset<GameConfig> {};

class GameConfig : public GameConfigBase {
  public:
    DebugVariablesEditor Debug;
    InputVariablesEditor Input;
    GamePlayVariablesEditor GamePlay;
    LevelsVariablesEditor Levels;
    HUDVariablesEditor HUD;
    PlayerVariablesEditor Player;
    CameraVariablesEditor Camera;
    TweenVariablesEditor Tweens;
    MenuVariablesEditor Menus;

    // A record added above also needs a line here, or the table never hears of it.
    static void Fields(engine::FieldTable<GameConfig>& t) {
        t.Field("Debug", &GameConfig::Debug)
            .Field("Input", &GameConfig::Input)
            .Field("GamePlay", &GameConfig::GamePlay)
            .Field("Levels", &GameConfig::Levels)
            .Field("HUD", &GameConfig::HUD)
            .Field("Player", &GameConfig::Player)
            .Field("Camera", &GameConfig::Camera)
            .Field("Tweens", &GameConfig::Tweens)
            .Field("Menus", &GameConfig::Menus);
    }
};

}  // namespace QuillfenSDK
