#pragma once
// The game's screens; each value's name is the key its screen is filed under.

enum class eMenuScreens : int {
    Screen_Welcome = 0,
    Screen_InGame = 1,
    Screen_LevelCompleted = 2,
    Screen_LevelFailed = 3,
    Screen_LevelFailedRevive = 4,
    Screen_Settings = 5,
    Screen_Shop = 6,
};

// "Screen_Welcome", ...; empty for a value outside the list.
const char* ToString(eMenuScreens screen);
