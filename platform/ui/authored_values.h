#pragma once
// Checks of authored values that the field table reads as plain integers
// (enumerations, sizes): one out of range is reported once, naming the
// object, the component and the field, and replaced by a usable value, so
// a slip in a menu file never draws garbage or crashes.

#include <string_view>

namespace engine {

class Component;

// `value` must lie in [min, max]; otherwise it becomes `fallback` and the
// error says what the valid values mean (`meaning`, e.g. "0 Simple, 1 Sliced").
template <typename E>
void CheckAuthored(const Component& owner, std::string_view field, E& value, int min, int max,
                   E fallback, std::string_view meaning);

void ReportAuthored(const Component& owner, std::string_view field, long long value,
                    std::string_view meaning, long long fallback);

template <typename E>
void CheckAuthored(const Component& owner, std::string_view field, E& value, int min, int max,
                   E fallback, std::string_view meaning) {
    const long long v = static_cast<long long>(value);
    if (v >= min && v <= max) return;
    ReportAuthored(owner, field, v, meaning, static_cast<long long>(fallback));
    value = fallback;
}

}  // namespace engine
