#include "platform/core/object.h"

#include <cassert>

namespace engine {

ObjectId ObjectRegistry::Reserve() {
    return Allocate(nullptr);
}

bool ObjectRegistry::BindReserved(ObjectId id, Object* object) {
    if (id.index == 0 || id.index > s_Slots.size()) return false;
    Slot& s = s_Slots[id.index - 1];
    if (!s.inUse || s.generation != id.generation || s.object) return false;
    s.object = object;
    return true;
}

ObjectId ObjectRegistry::Allocate(Object* object) {
    uint32_t slot;
    if (!s_Free.empty()) {
        slot = s_Free.back();
        s_Free.pop_back();
    } else {
        s_Slots.push_back({});
        slot = static_cast<uint32_t>(s_Slots.size() - 1);
    }
    s_Slots[slot].object = object;
    s_Slots[slot].inUse = true;
    ++s_Live;
    return {slot + 1, s_Slots[slot].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    if (id.index == 0 || id.index > s_Slots.size()) return;
    Slot& s = s_Slots[id.index - 1];
    if (s.generation != id.generation || !s.inUse) return;
    s.object = nullptr;
    s.inUse = false;
    // Generation 0 is never handed out, so a default ObjectId never resolves.
    if (++s.generation == 0) s.generation = 1;
    s_Free.push_back(id.index - 1);
    --s_Live;
}

Object::Object() {
    if (const Object* source = s_PendingCopyOf) {
        // Only the first object made takes it (members made afterwards are
        // objects of their own).
        s_PendingCopyOf = nullptr;
        TakeCopyIdentity(*source);
        return;
    }
    m_Id = ObjectRegistry::Allocate(this);
}
Object::Object(const Object& other) {
    TakeCopyIdentity(other);
}
void Object::TakeCopyIdentity(const Object& source) {
    // Inside a tree copy the copy takes the id reserved for it, so references
    // copied before it was made already point at it.
    if (const CloneMap* map = CloneMap::Active()) {
        ObjectId mapped = map->Map(source.m_Id);
        if (!(mapped == source.m_Id) && ObjectRegistry::BindReserved(mapped, this)) {
            m_Id = mapped;
            return;
        }
    }
    m_Id = ObjectRegistry::Allocate(this);
}
Object::~Object() {
    ObjectRegistry::Release(m_Id);
}

}  // namespace engine
