#pragma once
// ListenerCache: the contact listeners among an object's components, found
// once (one cross-cast per component) and kept while the object's
// components stay the same ones.
//
// The contact reporter calls listeners for every touching pair after every
// step; casting each component of both objects each time was most of its
// cost. Whether the components are still the same is checked by address and
// type record together, without a cast: a component destroyed and another of
// the same type made at the same address is the same kind of listener, and
// anything else makes the cache look again.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class ContactListener;
class GameObject;
struct ComponentType;

class ListenerCache {
  public:
    struct Entry {
        uint32_t index;  // among the object's components
        ContactListener* listener;
    };

    static constexpr size_t kUsualComponents = 12;
    void Reserve(size_t components) {
        m_Seen.reserve(components);
        m_Listeners.reserve(components);
    }

    // Looks again when the object's components changed since the last look.
    void Refresh(const GameObject& object);
    bool Matches(const GameObject& object) const;
    const std::vector<Entry>& Listeners() const { return m_Listeners; }

  private:
    struct Seen {
        const Component* component;
        const ComponentType* type;
    };
    std::vector<Seen> m_Seen;
    std::vector<Entry> m_Listeners;
};

}  // namespace engine
