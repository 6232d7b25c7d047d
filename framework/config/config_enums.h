#pragma once
// Enumerations the configuration records name; stored and compared as integers.

enum class eInputType : int { Raycast = 0, UiDrag = 1 };

enum class eEnemyType : int { Pistol = 0, Rifle = 1, Knife = 2, SwordAndShield = 3, Tutorial = 4 };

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
