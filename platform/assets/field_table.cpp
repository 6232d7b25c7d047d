/*
 * Applies a field table to an object known only by address: loading looks up JSON members by name,
 * while dumping, copying and defaults walk the table. The address must be that of the table's own
 * type, because the FieldInfo functions cast the void pointer straight to it.
 */
#include "platform/assets/field_table.h"

#include <algorithm>

namespace engine {

const FieldInfo* FieldList::Find(std::string_view name) const {
    for (const FieldInfo& f : m_Fields)
        if (f.name == name) return &f;
    return nullptr;
}

bool FieldList::ReadObject(void* object, const Json& j, ReadContext& ctx, std::string_view owner,
                           std::initializer_list<std::string_view> reserved) const {
    if (!j.is_object()) return FailExpected(ctx, "an object", j);
    // Members already read stay written when a later one fails. Json objects iterate in sorted key
    // order, so "a" is read before "b" whatever the order in the text.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        ReadContext::Step step(ctx, key);
        const FieldInfo* field = Find(key);
        if (!field) return ctx.Fail("unknown field '" + key + "' of " + std::string(owner));
        if (!field->Read(object, it.value(), ctx)) return false;
    }
    return true;
}

Json FieldList::WriteObject(const void* object) const {
    Json out = Json::object();
    for (const FieldInfo& f : m_Fields)
        out[f.name] = f.Write(object);
    return out;
}

void FieldList::CopyObject(void* to, const void* from) const {
    for (const FieldInfo& f : m_Fields)
        f.Copy(to, from);
}

void FieldList::ApplyDefaults(void* object) const {
    for (const FieldInfo& f : m_Fields)
        f.SetDefault(object);
}

}  // namespace engine
