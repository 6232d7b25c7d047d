#pragma once
// Numeric codes of keys and controller buttons, as the game names them.
// Controller buttons: 330 + 20 x controller + button, where controller 0
// means "any controller" and 1..8 a particular one (buttons 0..19).

namespace engine {

namespace KeyCode {

inline constexpr int kCount = 512;  // codes are 0..511

inline constexpr int kSpace = 32;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;

inline constexpr int ControllerButton(int controller, int button) {
    return 330 + 20 * controller + button;
}
inline constexpr int kAnyControllerButton0 = ControllerButton(0, 0);  // 330
inline constexpr int kAnyControllerButton1 = ControllerButton(0, 1);  // 331
inline constexpr int kController1Button0 = ControllerButton(1, 0);    // 350
inline constexpr int kController1Button1 = ControllerButton(1, 1);    // 351
inline constexpr int kController2Button0 = ControllerButton(2, 0);    // 370
inline constexpr int kController2Button1 = ControllerButton(2, 1);    // 371

inline constexpr bool IsValid(int code) {
    return code >= 0 && code < kCount;
}

}  // namespace KeyCode

}  // namespace engine
