#pragma once
// The game's menu manager is the framework's; the game's screens hang off it.

#include "ui/menus/menu_manager_base.h"

namespace QuillfenSDK {

class MenuManager : public MenuManagerBase {};

}  // namespace QuillfenSDK
