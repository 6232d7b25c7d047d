/*
 * Writes a game object and its descendants as nested JSON, depth first, taking component fields
 * from the registry's tables.
 */
#include "platform/assets/debug_dump.h"

#include "platform/assets/component_registry.h"

namespace engine {

Json DumpTree(const GameObject& root, const ComponentRegistry& registry) {
    const Transform& t = root.GetTransform();
    Json out{{"name", root.Name()},
             {"tag", root.Tag()},
             {"layer", root.Layer()},
             {"active", root.ActiveSelf()},
             {"position", Codec<Vector3>::Write(t.LocalPosition())},
             {"rotation", Codec<Quaternion>::Write(t.LocalRotation())},
             {"scale", Codec<Vector3>::Write(t.LocalScale())}};
    Json components = Json::array();
    for (const auto& c : root.Components()) {
        // The transform is already written above as position, rotation and scale.
        if (c.get() == &t) continue;
        const ComponentInfo* info = registry.Find(c->Type());
        // An unregistered type has no field table, so only its type name is written.
        Json entry = info ? info->WriteFields(*c) : Json{{"type", c->Type().name}};
        // WriteFields does not add the enabled flag itself, so it is set here for both cases.
        entry["enabled"] = c->Enabled();
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.Children())
        children.push_back(DumpTree(child->GetGameObject(), registry));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace engine
