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

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/field_codec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* object)> write;
    std::function<void(void* object)> setDefault;  // null: the initialiser is the default
    // Assigns the field of `from` to `to` (inside a tree copy, references
    // are turned to point into the copy as they are assigned).
    std::function<void(void* to, const void* from)> copy;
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
        Add(std::move(name), member, nullptr);
        return *this;
    }
    template <typename M, typename C, typename D>
    FieldTable& Field(std::string name, M C::*member, D defaultValue) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        M value = static_cast<M>(defaultValue);
        Add(std::move(name), member,
            [member, value](void* o) { static_cast<T*>(o)->*member = value; });
        return *this;
    }

    bool Read(T& object, const Json& j, ReadContext& ctx,
              std::initializer_list<std::string_view> reserved = {}) const {
        return ReadObject(&object, j, ctx, TypeName<T>(), reserved);
    }

  private:
    template <typename M, typename C>
    void Add(std::string name, M C::*member, std::function<void(void*)> setDefault) {
        for (const FieldInfo& f : m_Fields)
            if (f.name == name) return;  // registered twice: the first entry stands
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](void* o, const Json& j, ReadContext& ctx) {
            return Codec<M>::Read(j, static_cast<T*>(o)->*member, ctx);
        };
        info.write = [member](const void* o) {
            return Codec<M>::Write(static_cast<const T*>(o)->*member);
        };
        info.setDefault = std::move(setDefault);
        info.copy = [member](void* to, const void* from) {
            static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
        };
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
