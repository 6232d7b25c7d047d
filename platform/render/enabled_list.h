#pragma once
// ListedComponent<T>: a component type whose enabled instances (on active
// objects) are kept in one flat list, for the renderer to walk each frame
// without searching the scene. An instance joins in OnEnable and leaves in
// OnDisable (and, to be safe, in its destructor), so the list never holds
// one that is gone; the pointers are only read inside one frame's drawing.
// Removal swaps with the last entry: O(1), order not kept; readers that need
// the order in which instances were enabled compare EnableOrder().
//
// The list is the process's, like the object registry; when two sessions
// stand at once (nested engine contexts), readers keep to the open one's
// scene with InOpenScene().
//
// A subclass that overrides OnEnable or OnDisable calls these first.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/loop/engine.h"

namespace engine {

template <typename T>
class ListedComponent : public Component {
  public:
    static const std::vector<T*>& AllEnabled() { return s_Items; }

    // Rises with each enabling: of two instances, the one enabled first
    // (and still enabled) has the smaller number.
    uint64_t EnableOrder() const { return m_EnableOrder; }

    void OnEnable() override {
        if (m_Slot >= 0) return;
        m_EnableOrder = ++s_EnableCount;
        m_Slot = static_cast<int32_t>(s_Items.size());
        s_Items.push_back(static_cast<T*>(this));
    }
    void OnDisable() override { Leave(); }
    // Belongs to the scene of the engine of the open context (or there is none).
    bool InOpenScene() const {
        Engine* e = Engine::CurrentOrNull();
        return !e || &GetScene() == &e->GetScene();
    }
    ~ListedComponent() override { Leave(); }

  protected:
    ListedComponent() = default;
    // Copies start outside the list: a copy made from a template joins when
    // its own OnEnable runs.
    ListedComponent(const ListedComponent& other) : Component(other) {}

  private:
    void Leave() {
        if (m_Slot < 0) return;
        T* last = s_Items.back();
        s_Items[static_cast<size_t>(m_Slot)] = last;
        static_cast<ListedComponent*>(last)->m_Slot = m_Slot;
        s_Items.pop_back();
        m_Slot = -1;
    }

    int32_t m_Slot = -1;
    uint64_t m_EnableOrder = 0;
    static inline std::vector<T*> s_Items;
    static inline uint64_t s_EnableCount = 0;
};

}  // namespace engine
