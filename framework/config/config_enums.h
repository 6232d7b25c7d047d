#pragma once
// Enumerations the configuration records name; stored and compared as integers.

#include "platform/core/enum_range.h"

enum class eInputType : int { Raycast = 0, UiDrag = 1 };
ENGINE_ENUM_RANGE(eInputType, eInputType::Raycast, eInputType::UiDrag);

enum class eEnemyType : int { Pistol = 0, Rifle = 1, Knife = 2, SwordAndShield = 3, Tutorial = 4 };
ENGINE_ENUM_RANGE(eEnemyType, eEnemyType::Pistol, eEnemyType::Tutorial);

enum class eWeapon : int {
    None = 0,
    Pistol = 1,
    Knife = 2,
    Rifle = 3,
    Shotgun = 4,
    HMG = 5,
    Sword = 6,
    Shield = 7
};
ENGINE_ENUM_RANGE(eWeapon, eWeapon::None, eWeapon::Shield);

namespace QuillfenSDK {

// Easing curves are stored as the tweening library's integer selector.
namespace EaseSelector {
inline constexpr int Unset = 0;
inline constexpr int Linear = 1;
inline constexpr int OutSine = 3;
inline constexpr int InElastic = 23;
inline constexpr int InOutElastic = 25;
inline constexpr int Last = 35;  // OutFlash is 34, InOutFlash 35
}  // namespace EaseSelector

}  // namespace QuillfenSDK
