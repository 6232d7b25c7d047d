#pragma once
// The shop: an empty screen for now, opened by authored buttons.

#include "ui/menus/menu_screen_base.h"

class Screen_Shop : public QuillfenSDK::MenuScreenBase {};
