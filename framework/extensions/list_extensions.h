/*
 * Tests a container given by pointer or by reference for emptiness, counting a null pointer as
 * empty.
 */
#pragma once
// IsNullOrEmpty for arrays that may be absent.

#include <type_traits>

class ListExtensions {
  public:
    template <typename Container>
    static bool IsNullOrEmpty(const Container* data) {
        return data == nullptr || data->empty();
    }
    // Without the constraint, a pointer to a non-const container would match this overload better,
    // and data.empty() would not compile.
    template <typename Container>
    requires(!std::is_pointer_v<Container>) static bool IsNullOrEmpty(const Container& data) {
        return data.empty();
    }
};
