#pragma once
// FieldTable<T>: the one table of a component's or record's authored fields.
// Loading, defaults and the debug dump all read it.
//
//   t.Field("m_Speed", &Enemy::m_Speed);          // default: the member's initialiser
//   t.Field("m_Mass", &Rigidbody::m_Mass, 1.0f);  // default set by the factory
//
// A record (a plain struct inside a component or a configuration asset)
// describes itself with a static function, found by the record field kind:
//
//   struct EnemySettings {
//       float Speed = 5;
//       static void Fields(engine::FieldTable<EnemySettings>& t) {
//           t.Field("Speed", &EnemySettings::Speed);
//       }
//   };
//
// Reading an object: every member of the JSON object must name a field (an
// unknown name is an error, never dropped silently); absent fields keep
// their defaults.

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/field_codec.h"

namespace engine {

// One authored field. Its reading, writing, copying and default are plain
// functions given the field itself, which holds the member's address within
// its type and the default value: a registered field costs the compiler a
// few small functions, where a std::function each made every file that
// registers fields slow to build.
class FieldInfo {
  public:
    std::string name;

    bool Read(void* object, const Json& value, ReadContext& ctx) const {
        return m_Read(*this, object, value, ctx);
    }
    Json Write(const void* object) const { return m_Write(*this, object); }
    // Assigns the field of `from` to `to` (inside a tree copy, references
    // are turned to point into the copy as they are assigned).
    void Copy(void* to, const void* from) const { m_Copy(*this, to, from); }
    // Does nothing when the member's initialiser is the default.
    void SetDefault(void* object) const {
        if (m_SetDefault) m_SetDefault(*this, object);
    }

  private:
    template <typename T>
    friend class FieldTable;

    template <typename P>
    P Member() const {
        P member;
        std::memcpy(&member, m_Member, sizeof member);
        return member;
    }

    // A pointer to a data member is an offset, the same size for every type.
    alignas(std::max_align_t) unsigned char m_Member[sizeof(int FieldInfo::*)] = {};
    std::shared_ptr<const void> m_Default;
    bool (*m_Read)(const FieldInfo&, void*, const Json&, ReadContext&) = nullptr;
    Json (*m_Write)(const FieldInfo&, const void*) = nullptr;
    void (*m_Copy)(const FieldInfo&, void*, const void*) = nullptr;
    void (*m_SetDefault)(const FieldInfo&, void*) = nullptr;
};

// The type-independent part: a list of fields read into an object by address.
class FieldList {
  public:
    virtual ~FieldList() = default;
    const std::vector<FieldInfo>& Fields() const { return m_Fields; }
    const FieldInfo* Find(std::string_view name) const;
    // Reads the members of a JSON object. `reserved` names members that the
    // caller handles itself (like "type" of a component).
    bool ReadObject(void* object, const Json& j, ReadContext& ctx, std::string_view owner,
                    std::initializer_list<std::string_view> reserved = {}) const;
    // Every field's current value, for the debug dump.
    Json WriteObject(const void* object) const;
    void ApplyDefaults(void* object) const;
    // Every field of `from` into `to`, both of the table's type.
    void CopyObject(void* to, const void* from) const;
    void Clear() { m_Fields.clear(); }

  protected:
    std::vector<FieldInfo> m_Fields;
};

template <typename T>
class FieldTable : public FieldList {
  public:
    template <typename M, typename C>
    FieldTable& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        Add(std::move(name), static_cast<M T::*>(member), std::shared_ptr<const M>());
        return *this;
    }
    template <typename M, typename C, typename D>
    FieldTable& Field(std::string name, M C::*member, D defaultValue) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        Add(std::move(name), static_cast<M T::*>(member),
            std::make_shared<const M>(static_cast<M>(defaultValue)));
        return *this;
    }

    bool Read(T& object, const Json& j, ReadContext& ctx,
              std::initializer_list<std::string_view> reserved = {}) const {
        return ReadObject(&object, j, ctx, TypeName<T>(), reserved);
    }

  private:
    template <typename M>
    void Add(std::string name, M T::*member, std::shared_ptr<const M> defaultValue) {
        using Member = M T::*;
        static_assert(sizeof(Member) == sizeof(FieldInfo::m_Member) &&
                      std::is_trivially_copyable_v<Member>);
        for (const FieldInfo& f : m_Fields)
            if (f.name == name) return;  // registered twice: the first entry stands
        FieldInfo info;
        info.name = std::move(name);
        std::memcpy(info.m_Member, &member, sizeof member);
        info.m_Read = [](const FieldInfo& f, void* o, const Json& j, ReadContext& ctx) {
            return Codec<M>::Read(j, static_cast<T*>(o)->*f.Member<Member>(), ctx);
        };
        info.m_Write = [](const FieldInfo& f, const void* o) {
            return Codec<M>::Write(static_cast<const T*>(o)->*f.Member<Member>());
        };
        info.m_Copy = [](const FieldInfo& f, void* to, const void* from) {
            const Member m = f.Member<Member>();
            static_cast<T*>(to)->*m = static_cast<const T*>(from)->*m;
        };
        if (defaultValue) {
            info.m_Default = std::move(defaultValue);
            info.m_SetDefault = [](const FieldInfo& f, void* o) {
                static_cast<T*>(o)->*f.Member<Member>() = *static_cast<const M*>(f.m_Default.get());
            };
        }
        m_Fields.push_back(std::move(info));
    }
};

template <typename T>
concept HasFieldTable = requires(FieldTable<T>& t) {
    T::Fields(t);
};

// The table of a record type, built once from its static Fields().
template <HasFieldTable T>
const FieldTable<T>& RecordFields() {
    static const FieldTable<T> table = [] {
        FieldTable<T> t;
        T::Fields(t);
        return t;
    }();
    return table;
}

// Records are JSON objects of their fields.
template <typename T>
requires HasFieldTable<T> &&(!KeyValueLists<T>)struct Codec<T> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_object()) return FailExpected(ctx, "an object (" + TypeName<T>() + ")", j);
        return RecordFields<T>().Read(out, j, ctx);
    }
    static Json Write(const T& v) { return RecordFields<T>().WriteObject(&v); }
};

}  // namespace engine
