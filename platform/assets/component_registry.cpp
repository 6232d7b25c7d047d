/*
 * Keeps one ComponentInfo per registered component type and uses its field table to make, read,
 * write and copy components. Insert files the entry under its full and short names and installs it
 * as the type's copier, so copying a component leads to ComponentInfo::Copy. The header's Add then
 * fills in the factory and the table, which must be there before the entry is used.
 */
#include "platform/assets/component_registry.h"

#include "platform/log/log.h"

namespace engine {

namespace {

std::string ShortName(std::string_view name) {
    // "QuillfenSDK::Animation::CoinLerpAnim" -> "CoinLerpAnim"; template
    // arguments keep their own colons, so only the part before '<' counts.
    size_t end = name.find('<');
    std::string_view head = name.substr(0, end);
    size_t colon = head.rfind("::");
    if (colon == std::string_view::npos) return std::string(name);
    return std::string(name.substr(colon + 2));
}

}  // namespace

ComponentInfo::~ComponentInfo() {
    // Another entry may have become the copier since; only this entry's own pointer is cleared, so
    // none is left dangling.
    if (type && type->copier == this) type->copier = nullptr;
}

std::unique_ptr<Component> ComponentInfo::Copy(const Component& source) const {
    std::unique_ptr<Component> copy;
    {
        // Scoped to the constructor call alone; the copying below runs after it has ended.
        Object::AsCopyOf identity(source);
        // Calls the bare factory, not Make(), so the table's defaults are not applied before the
        // source's values are copied in.
        copy = make();
    }
    copy->CopyDesignStateFrom(source);
    fields->CopyObject(object(copy.get()), object(const_cast<Component*>(&source)));
    return copy;
}

std::unique_ptr<Component> ComponentInfo::Make() const {
    std::unique_ptr<Component> c = make();
    fields->ApplyDefaults(object(c.get()));
    return c;
}

bool ComponentInfo::ReadFields(Component& component, const Json& j, ReadContext& ctx) const {
    return fields->ReadObject(object(&component), j, ctx, name, {"type", "enabled"});
}

Json ComponentInfo::WriteFields(const Component& component) const {
    Json out = fields->WriteObject(object(const_cast<Component*>(&component)));
    // Set after the fields, so the registered name wins over a field called "type".
    out["type"] = name;
    return out;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentInfo* ComponentRegistry::Registered(const ComponentType& type, const std::string& owner) {
    for (auto& info : m_Infos) {
        // Types are compared by address, so each type needs a single ComponentType object.
        if (info->type != &type) continue;
        // The owner is "file:line" of the Add call: running the same line twice matches, a call
        // from any other line does not.
        if (info->owner != owner) {
            Log::Error(
                "Component type '{}' is registered at {} and again at {}; a type has one owner "
                "(add fields from elsewhere with Extend<T>())",
                info->name, info->owner, owner);
            assert(false &&
                   "a component type registered twice: keep one registration, and "
                   "add fields from elsewhere with ComponentRegistry::Extend<T>()");
        }
        return info.get();
    }
    return nullptr;
}

ComponentInfo& ComponentRegistry::Insert(std::string name, const ComponentType& type) {
    auto info = std::make_unique<ComponentInfo>();
    info->name = name;
    info->type = &type;
    // Copies of the type go through its field table from now on.
    type.copier = info.get();
    // Stays valid as m_Infos grows, since only the unique_ptrs move and not the entries.
    ComponentInfo* raw = info.get();
    m_Infos.push_back(std::move(info));
    m_ByName[name] = raw;
    std::string shortName = ShortName(name);
    if (shortName != name) {
        auto it = m_ByShortName.find(shortName);
        // With A::Door, "Door" points to its entry; adding B::Door sets it to null. A third Door
        // finds null, which differs from raw, and it stays null.
        if (it == m_ByShortName.end())
            m_ByShortName.emplace(shortName, raw);
        else if (it->second != raw)
            it->second = nullptr;
    }
    return *raw;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
    // The full name goes first, so a type registered as plain "Door" is found even when "Door" is
    // also an ambiguous short name.
    if (auto it = m_ByName.find(name); it != m_ByName.end()) return it->second;
    if (auto it = m_ByShortName.find(name); it != m_ByShortName.end()) return it->second;
    return nullptr;
}

const ComponentInfo* ComponentRegistry::Find(const ComponentType& type) const {
    for (auto& info : m_Infos)
        if (info->type == &type) return info.get();
    return nullptr;
}

std::string ComponentRegistry::Unknown(std::string_view name) const {
    std::string choices;
    for (auto& info : m_Infos) {
        // Lists only types whose short form is the given name; one registered under exactly that
        // name would have been found.
        if (ShortName(info->name) != name || info->name == name) continue;
        choices += (choices.empty() ? "" : ", ") + info->name;
    }
    if (!choices.empty())
        return "component type '" + std::string(name) + "' is ambiguous; use one of " + choices;
    return "unknown component type '" + std::string(name) + "'";
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& info : m_Infos)
        out.push_back(info->name);
    return out;
}

}  // namespace engine
