#pragma once
// Every scene object and component is an Object with a generational id.
// The id table is what lets a Ref<T> read as null once its target is gone:
// a slot keeps its generation when freed, so the next user gets a new one.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // slot + 1; 0 means null
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

class Object;

// The process-wide table from ids to live objects.
class ObjectRegistry {
  public:
    static ObjectId Allocate(Object* object);
    // An id that resolves to nothing until an object binds to it (used to
    // give copies their ids before they are made).
    static ObjectId Reserve();
    static bool BindReserved(ObjectId id, Object* object);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index > s_Slots.size()) return nullptr;
        const Slot& s = s_Slots[id.index - 1];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount() { return s_Live; }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        bool inUse = false;
    };
    static inline std::vector<Slot> s_Slots;
    static inline std::vector<uint32_t> s_Free;
    static inline size_t s_Live = 0;
};

// While an object tree is copied, references into the original are turned
// into references into the copy (see Ref's copy constructor).
class CloneMap {
  public:
    void Add(ObjectId from, ObjectId to) { m_Map[Key(from)] = to; }
    ObjectId Map(ObjectId id) const {
        auto it = m_Map.find(Key(id));
        return it == m_Map.end() ? id : it->second;
    }
    // The map consulted by Ref copies on this thread, or null.
    static const CloneMap* Active() { return s_Active; }

    class Scope {
      public:
        explicit Scope(const CloneMap& map) : m_Prev(s_Active) { s_Active = &map; }
        ~Scope() { s_Active = m_Prev; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        const CloneMap* m_Prev;
    };

  private:
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    std::unordered_map<uint64_t, ObjectId> m_Map;
    static inline thread_local const CloneMap* s_Active = nullptr;
};

class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_Id; }
    // From now on every Ref to this object reads as null, while the memory
    // stays valid until it is freed (destroy-now inside a running pass).
    void InvalidateId() { ObjectRegistry::Release(m_Id); }

    // While one stands, the next Object made on this thread takes the
    // identity a copy of `source` would (inside a tree copy, the id reserved
    // for it): a component copied through its field table is made by its
    // default constructor and is still the copy that references point at.
    class AsCopyOf {
      public:
        explicit AsCopyOf(const Object& source) : m_Prev(s_PendingCopyOf) {
            s_PendingCopyOf = &source;
        }
        ~AsCopyOf() { s_PendingCopyOf = m_Prev; }
        AsCopyOf(const AsCopyOf&) = delete;
        AsCopyOf& operator=(const AsCopyOf&) = delete;

      private:
        const Object* m_Prev;
    };

  protected:
    Object();
    // A copy is a new object with an id of its own.
    Object(const Object&);

  private:
    void TakeCopyIdentity(const Object& source);

    ObjectId m_Id;
    static inline thread_local const Object* s_PendingCopyOf = nullptr;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(const engine::ObjectId& id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.index) << 32) | id.generation);
    }
};
