#pragma once
// WorldHandle<T>: a component's link to what the physics world made for it.
// Copies of a component (templates, Scene::Instantiate) carry the designer's
// settings only: a copy starts unlinked and joins the world when enabled.

namespace engine {

template <typename T>
class WorldHandle {
  public:
    WorldHandle() = default;
    WorldHandle(const WorldHandle&) {}
    WorldHandle& operator=(const WorldHandle&) { return *this; }

    T* Get() const { return m_Ptr; }
    void Set(T* p) { m_Ptr = p; }
    explicit operator bool() const { return m_Ptr != nullptr; }
    T* operator->() const { return m_Ptr; }

  private:
    T* m_Ptr = nullptr;
};

}  // namespace engine
