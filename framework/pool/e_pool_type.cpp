/*
 * Turns pool types into text; ToString relies on PoolTypeName and falls back to digits when it
 * finds no name.
 */
#include "framework/pool/e_pool_type.h"

std::string ToString(ePoolType type) {
    std::string_view name = PoolTypeName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

std::string_view PoolTypeName(ePoolType type) {
    switch (type) {
        case ePoolType::CoinUI:
            return "CoinUI";
        case ePoolType::PopupText:
            return "PopupText";
        case ePoolType::Bullet:
            return "Bullet";
        case ePoolType::PopupTextLike:
            return "PopupTextLike";
        case ePoolType::Gun:
            return "Gun";
        case ePoolType::BreakableEnemy:
            return "BreakableEnemy";
        case ePoolType::BreakablePlayer:
            return "BreakablePlayer";
        case ePoolType::Dot:
            return "Dot";
    }
    // A value such as 8 matches no case and ends here, so ToString gives "8". Returned names view
    // string literals and never expire.
    return {};
}
