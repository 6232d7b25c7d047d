#pragma once
// IsNullOrEmpty for arrays that may be absent.

class ListExtensions {
  public:
    template <typename Container>
    static bool IsNullOrEmpty(const Container* data) {
        return data == nullptr || data->empty();
    }
    template <typename Container>
    static bool IsNullOrEmpty(const Container& data) {
        return data.empty();
    }
};
