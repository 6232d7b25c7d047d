#pragma once
// Ref<T>: the only way a component keeps hold of another object or component
// across frames. It reads as null once the target is destroyed (destroy-now,
// or the end of the frame for a deferred destroy).

#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    // From a reference to a derived type; remapped inside a tree copy like
    // the plain copy, so a Ref<Base> field filled from a Ref<Derived> still
    // points into the copy.
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_Id(Remap(other.Id())) {}

    // Inside an object-tree copy, a reference into the original points into the copy.
    Ref(const Ref& other) : m_Id(Remap(other.m_Id)) {}
    Ref& operator=(const Ref& other) {
        m_Id = Remap(other.m_Id);
        return *this;
    }

    T* Get() const {
        // Ref<T> is only ever made from a T (or with As<>), so the cast is exact.
        return static_cast<T*>(ObjectRegistry::Resolve(m_Id));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    ObjectId Id() const { return m_Id; }

    // A reference to the same target as another type, or null when it is not one.
    template <typename U>
    Ref<U> As() const {
        if constexpr (std::is_base_of_v<U, T>) {
            return Ref<U>::FromId(m_Id);
        } else {
            T* t = Get();
            return t && dynamic_cast<U*>(t) ? Ref<U>::FromId(m_Id) : Ref<U>();
        }
    }

    // Two references are equal when they were made from the same target (so
    // equality agrees with hashing); a reference to a destroyed target also
    // equals nullptr.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return m_Id == other.Id();
    }
    bool operator==(std::nullptr_t) const { return IsNull(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    template <typename>
    friend class Ref;

    // Only for ids known to name a T (As<> checks first): a bare id carries
    // no type, and a Ref<T> over an object of another type would cast wrong.
    static Ref FromId(ObjectId id) {
        Ref r;
        r.m_Id = id;
        return r;
    }
    static ObjectId Remap(ObjectId id) {
        const CloneMap* map = CloneMap::Active();
        return map ? map->Map(id) : id;
    }
    ObjectId m_Id;
};

}  // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::ObjectId>()(r.Id());
    }
};
