#pragma once
// The game's screens. A screen is filed under the name of its class, and each
// value's name is that class name: the manager opens screens by value, and
// ToString gives the key, so the names are written here once.

#include "platform/core/enum_range.h"

enum class eMenuScreens : int {
    Screen_Welcome = 0,
    Screen_LevelFailed = 1,
    Screen_LevelFailedRevive = 2,
    Screen_LevelCompleted = 3,
    Screen_Settings = 4,
    Screen_InGame = 5,
    Screen_Shop = 6,
};
ENGINE_ENUM_RANGE(eMenuScreens, eMenuScreens::Screen_Welcome, eMenuScreens::Screen_Shop);

// "Screen_Welcome", ...; empty for a value outside the list.
const char* ToString(eMenuScreens screen);
