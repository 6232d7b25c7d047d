#pragma once
// The kinds of pooled objects; stored as integers, named by their text.

#include "platform/core/enum_range.h"

#include <string>
#include <string_view>

enum class ePoolType : int {
    CoinUI = 0,
    PopupText = 1,
    Bullet = 2,
    PopupTextLike = 3,
    Gun = 4,
    BreakableEnemy = 5,
    BreakablePlayer = 6,
    Dot = 7,
};
ENGINE_ENUM_RANGE(ePoolType, ePoolType::CoinUI, ePoolType::Dot);

// "Bullet", ...; the decimal value for a number outside the list.
std::string ToString(ePoolType type);
// The same without a copy; empty for a number outside the list.
std::string_view PoolTypeName(ePoolType type);
