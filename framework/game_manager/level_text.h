#pragma once
// The zero-filled level number of placements and progression names:
// "00" + L up to 9, "0" + L up to 99, else L itself.

#include <string>

namespace QuillfenSDK {

inline std::string PaddedLevelText(int level) {
    std::string digits = std::to_string(level);
    if (level <= 9) return "00" + digits;
    if (level <= 99) return "0" + digits;
    return digits;
}

}  // namespace QuillfenSDK
