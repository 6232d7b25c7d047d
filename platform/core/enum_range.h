#pragma once
// Which integers an enumeration of authored data stands for. An enumeration
// declares its first and last value (the values in between are all its own)
// with ENGINE_ENUM_RANGE beside it, in its own namespace, and the data
// reader refuses any other integer, naming the field and the range; an
// enumeration without one takes any integer of its type.

#include <concepts>

namespace engine {

template <typename E>
struct EnumBounds {
    E first;
    E last;
};

// Found by argument-dependent lookup in the enumeration's namespace.
template <typename E>
concept RangedEnum = requires(E e) {
    { EnumRangeOf(e) } -> std::same_as<EnumBounds<E>>;
};

}  // namespace engine

// ENGINE_ENUM_RANGE(eKind, eKind::A, eKind::C);
#define ENGINE_ENUM_RANGE(E, First, Last)              \
    constexpr ::engine::EnumBounds<E> EnumRangeOf(E) { \
        return {First, Last};                          \
    }
