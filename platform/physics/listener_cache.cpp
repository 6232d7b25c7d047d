/*
 * Remembers an object's components in order, by address and type, beside those that are contact
 * listeners. Refresh compares first and rebuilds both lists only on a difference.
 */
#include "platform/physics/listener_cache.h"

#include "platform/core/game_object.h"
#include "platform/physics/contact_listener.h"

namespace engine {

bool ListenerCache::Matches(const GameObject& object) const {
    const auto& components = object.Components();
    if (components.size() != m_Seen.size()) return false;
    for (size_t i = 0; i < components.size(); ++i) {
        const Component* c = components[i].get();
        // Compared place by place: a mere change of order must also fail, since entries store
        // component indices.
        if (c != m_Seen[i].component || &c->Type() != m_Seen[i].type) return false;
    }
    return true;
}

void ListenerCache::Refresh(const GameObject& object) {
    if (Matches(object)) return;
    m_Seen.clear();
    m_Listeners.clear();
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        m_Seen.push_back({c, &c->Type()});
        if (auto* listener = dynamic_cast<ContactListener*>(c))
            m_Listeners.push_back({uint32_t(i), listener});
    }
}

}  // namespace engine
