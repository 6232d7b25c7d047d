/*
 * Maps each screen value to the text key its screen is registered under. The results are string
 * literals, so a caller may keep the pointer, as MenuManager::OpenAfter does until its delay ends.
 */
#include "ui/menus/e_menu_screens.h"

const char* ToString(eMenuScreens screen) {
    switch (screen) {
        case eMenuScreens::Screen_Welcome:
            return "Screen_Welcome";
        case eMenuScreens::Screen_InGame:
            return "Screen_InGame";
        case eMenuScreens::Screen_LevelCompleted:
            return "Screen_LevelCompleted";
        case eMenuScreens::Screen_LevelFailed:
            return "Screen_LevelFailed";
        case eMenuScreens::Screen_LevelFailedRevive:
            return "Screen_LevelFailedRevive";
        case eMenuScreens::Screen_Settings:
            return "Screen_Settings";
        case eMenuScreens::Screen_Shop:
            return "Screen_Shop";
    }
    return "";
}
