/*
 * Turns a template document into a stored object tree and copies that tree into other scenes.
 * Reading takes two passes: the first makes objects and components in file order and queues the
 * JSON of their fields, the second reads those fields once the local id table is complete. A
 * placed template is loaded through the database and its root copied into the tree being built.
 * The first failure ends the read with null, and the shared read context holds the message.
 */
#include "platform/assets/template_asset.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"

namespace engine {

namespace {

constexpr std::string_view kObjectKeys[] = {"id",    "parent",     "name",     "tag",
                                            "layer", "active",     "position", "rotation",
                                            "scale", "components", "template", "overrides"};
// The members allowed beside "template". Tag, layer and components are left out, so a file that
// sets them on a placed object is refused; components are changed through overrides instead.
constexpr std::string_view kPlacementKeys[] = {
    "id", "parent", "name", "active", "position", "rotation", "scale", "template", "overrides"};

// Placement outside these bounds is a typing slip, not a level: past a
// million metres a float is coarser than a centimetre's step, and a scale of
// zero folds the object flat, which its collider and its normals can't undo.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMinScale = 1e-4f;
constexpr float kMaxScale = 1e6f;

// Each component's size must lie in [least, most]; else the first that does
// not is named.
bool CheckMagnitudes(const Vector3& v, float least, float most, std::string_view expected,
                     const Json& j, ReadContext& ctx) {
    // Sizes are compared without their sign, so with the scale bounds -2 passes while 0 and
    // 0.00001 are refused. NaN fails both comparisons and is refused too. The extra step makes the
    // error name the element, such as /objects/0/scale/1 for y.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(v[i]) >= least && std::fabs(v[i]) <= most) continue;
        ReadContext::Step step(ctx, static_cast<size_t>(i));
        return FailExpected(ctx, expected, j[i]);
    }
    return true;
}

// The array length is a template parameter because the two key lists differ in length.
template <size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view key) {
    return std::find(std::begin(list), std::end(list), key) != std::end(list);
}

template <size_t N>
std::string Join(const std::string_view (&list)[N]) {
    std::string out;
    for (std::string_view k : list) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// Pairs each object of a tree with its copy (copies keep child order).
void MapCopies(const GameObject& original, GameObject& copy,
               std::unordered_map<const GameObject*, GameObject*>& out) {
    // The two trees are walked side by side, pairing children by index. This must run before this
    // file's own objects are added under the copy, so that both sides still have the same shape.
    out[&original] = &copy;
    const auto& a = original.GetTransform().Children();
    const auto& b = copy.GetTransform().Children();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        MapCopies(a[i]->GetGameObject(), b[i]->GetGameObject(), out);
}

}  // namespace

// Reads one template document into a TemplateAsset. Objects and components
// are made first, then fields are read, so references may point at objects
// listed later in the file.
class TemplateReader {
  public:
    TemplateReader(ReadContext& ctx, ComponentRegistry& registry)
        : m_Ctx(ctx), m_Registry(registry), m_Asset(std::make_shared<TemplateAsset>()) {}

    // Runs both passes over the document. The JSON must stay alive and unchanged until this
    // returns, since queued components keep pointers into it. A reader serves one document: its
    // tables and its asset are filled as it goes and not reset.
    std::shared_ptr<TemplateAsset> Read(const Json& doc) {
        if (!doc.is_object()) return Fail(FailExpected(m_Ctx, "an object", doc));
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "type" && it.key() != "objects") {
                ReadContext::Step step(m_Ctx, it.key());
                return Fail(
                    m_Ctx.Fail("unknown field '" + it.key() + "' (expected type, objects)"));
            }
        }
        auto objects = doc.find("objects");
        if (objects == doc.end()) return Fail(m_Ctx.Fail("expected an \"objects\" array"));
        ReadContext::Step step(m_Ctx, "objects");
        // An accepted document has at least one root, because the first object has no earlier
        // object it could name as its parent.
        if (!objects->is_array() || objects->empty())
            return Fail(FailExpected(m_Ctx, "an array of at least one object", *objects));
        for (size_t i = 0; i < objects->size(); ++i) {
            ReadContext::Step item(m_Ctx, i);
            // The object table isn't set in the context yet, so a plain null is enough here; the
            // later failure path has to clear it.
            if (!MakeObject((*objects)[i], i)) return nullptr;
        }
        // The table is offered to the field readers only now that every object of the file is in
        // it, so a reference in the first object can name the last one.
        m_Ctx.SetObjects(&m_Table);
        for (Pending& p : m_Pending) {
            // The steps of the first pass are gone by now, so the place is rebuilt from the saved
            // indexes: an override 0 on object 2 reads under /objects/2/overrides/0.
            ReadContext::Step item(m_Ctx, p.objectIndex);
            ReadContext::Step comps(m_Ctx, p.overrides ? "overrides" : "components");
            ReadContext::Step one(m_Ctx, p.componentIndex);
            if (!p.info->ReadFields(*p.component, *p.json, m_Ctx)) return Fail(false);
        }
        // The context outlives this reader, and the table is a member of the reader, so the
        // pointer must not stay behind.
        m_Ctx.SetObjects(nullptr);
        // Only objects listed in this file get an id in the asset. For a placed template that is
        // the root of its copy; the objects below it can't be addressed from outside by this
        // file's ids.
        for (auto& [id, object] : m_Table)
            m_Asset->m_Ids[id] = Ref<GameObject>(object);
        return m_Asset;
    }

  private:
    // A component whose fields wait for the second pass. The indexes serve only to rebuild the
    // error place, and the JSON is borrowed from the document or from the override copies.
    struct Pending {
        size_t objectIndex;
        size_t componentIndex;
        bool overrides;
        const Json* json;
        Component* component;
        const ComponentInfo* info;
    };

    // The argument is ignored; it lets a caller report an error and leave in a single return
    // statement. Clearing the table here keeps the context from pointing into a reader that is
    // about to go.
    std::shared_ptr<TemplateAsset> Fail(bool) {
        m_Ctx.SetObjects(nullptr);
        return nullptr;
    }

    // Makes one object and its components in the storage scene, without reading component fields.
    // The order matters: keys are checked first, then id and parent are resolved, then the depth
    // is checked, and only then is the object created.
    bool MakeObject(const Json& j, size_t index) {
        if (!j.is_object()) return FailExpected(m_Ctx, "an object", j);
        // The mere presence of the key decides, so "template": null is still a placement and is
        // then refused for not being a string.
        bool placement = j.contains("template");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known =
                placement ? Contains(kPlacementKeys, it.key()) : Contains(kObjectKeys, it.key());
            if (!known) {
                ReadContext::Step step(m_Ctx, it.key());
                return m_Ctx.Fail("unknown field '" + it.key() + "' (expected " +
                                  (placement ? Join(kPlacementKeys) : Join(kObjectKeys)) + ")");
            }
        }
        // Local id: unique in the file.
        auto idIt = j.find("id");
        if (idIt == j.end()) return m_Ctx.Fail("expected an \"id\" (a unique integer)");
        int64_t id = 0;
        {
            // The block ends this step before the parent is read, so later errors don't carry /id
            // in their place.
            ReadContext::Step step(m_Ctx, "id");
            if (!Codec<int64_t>::Read(*idIt, id, m_Ctx)) return false;
            if (m_Table.count(id))
                return m_Ctx.Fail("local id " + std::to_string(id) + " is used twice");
        }
        Transform* parent = nullptr;
        int depth = 1;
        // A missing parent and an explicit null both mean a top-level object.
        if (auto p = j.find("parent"); p != j.end() && !p->is_null()) {
            ReadContext::Step step(m_Ctx, "parent");
            int64_t parentId = 0;
            if (!Codec<int64_t>::Read(*p, parentId, m_Ctx)) return false;
            // Only objects already read are in the table, so an object can't name itself or a
            // later one, and parent links can't form a loop.
            auto found = m_Table.find(parentId);
            if (found == m_Table.end())
                return m_Ctx.Fail("expected the id of an object listed before this one, found " +
                                  std::to_string(parentId));
            parent = &found->second->GetTransform();
            // The entry is there because the object and depth tables are filled together for each
            // id.
            depth = m_Depth[parentId] + 1;
        }

        GameObject* go = nullptr;
        const TemplateAsset* placed = nullptr;
        if (placement) {
            ReadContext::Step step(m_Ctx, "template");
            if (!j["template"].is_string())
                return FailExpected(m_Ctx, "a template path", j["template"]);
            placed = LoadPlaced(j["template"].get<std::string>());
            if (!placed) return false;
            // The placed root sits at this object's own level, hence the minus one: a template of
            // 4 levels placed at level 3 fills levels 3 to 6. The check comes before copying, so a
            // tree that is too deep is never built.
            if (!CheckDepth(depth + placed->Depth() - 1)) return false;
            go = m_Asset->m_Storage->Instantiate(*placed->Root(), parent, false);
        } else {
            if (!CheckDepth(depth)) return false;
            go = m_Asset->m_Storage->CreateObject("GameObject", parent);
        }
        // Entered after the parent lookup and before the overrides, which need the copy but not
        // its id.
        m_Table[id] = go;
        m_Depth[id] = depth;
        if (!ReadObjectHeader(j, *go)) return false;

        if (placement) return ReadOverrides(j, index, *placed, *go);
        if (auto comps = j.find("components"); comps != j.end()) {
            ReadContext::Step step(m_Ctx, "components");
            if (!comps->is_array()) return FailExpected(m_Ctx, "an array of components", *comps);
            for (size_t c = 0; c < comps->size(); ++c) {
                ReadContext::Step one(m_Ctx, c);
                if (!MakeComponent((*comps)[c], index, c, *go)) return false;
            }
        }
        return true;
    }

    bool CheckDepth(int depth) {
        if (depth <= TemplateAsset::kMaxHierarchyDepth) {
            // Keeps the deepest level seen, which is what a file placing this template adds to its
            // own depth.
            m_Asset->m_Depth = std::max(m_Asset->m_Depth, depth);
            return true;
        }
        return m_Ctx.Fail("objects nested deeper than " +
                          std::to_string(TemplateAsset::kMaxHierarchyDepth) + " levels");
    }

    // Applies only the members that are present, so the rest keep the values of a new object or of
    // the placed copy. Other keys, such as "id" or "components", match no branch here because
    // MakeObject handles them.
    bool ReadObjectHeader(const Json& j, GameObject& go) {
        Transform& t = go.GetTransform();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            ReadContext::Step step(m_Ctx, key);
            const Json& v = it.value();
            if (key == "name") {
                std::string name;
                if (!Codec<std::string>::Read(v, name, m_Ctx)) return false;
                go.SetName(std::move(name));
            } else if (key == "tag") {
                std::string tag;
                if (!Codec<std::string>::Read(v, tag, m_Ctx)) return false;
                go.SetTag(std::move(tag));
            } else if (key == "layer") {
                int layer = 0;
                if (!Codec<int>::Read(v, layer, m_Ctx)) return false;
                if (layer < 0 || layer > 31) return FailExpected(m_Ctx, "a layer from 0 to 31", v);
                go.SetLayer(layer);
            } else if (key == "active") {
                bool active = true;
                if (!Codec<bool>::Read(v, active, m_Ctx)) return false;
                go.SetActive(active);
            } else if (key == "position") {
                Vector3 p;
                if (!Codec<Vector3>::Read(v, p, m_Ctx) ||
                    !CheckMagnitudes(p, 0, kMaxCoordinate, "a coordinate from -1000000 to 1000000",
                                     v, m_Ctx))
                    return false;
                t.SetLocalPosition(p);
            } else if (key == "rotation") {
                Quaternion q;
                if (!Codec<Quaternion>::Read(v, q, m_Ctx)) return false;
                t.SetLocalRotation(q);
            } else if (key == "scale") {
                Vector3 s;
                if (!Codec<Vector3>::Read(v, s, m_Ctx) ||
                    !CheckMagnitudes(s, kMinScale, kMaxScale,
                                     "a scale factor from 0.0001 to 1000000 or its negative", v,
                                     m_Ctx))
                    return false;
                t.SetLocalScale(s);
            }
        }
        return true;
    }

    // Attaches the component at once but queues its fields, since a reference among them may name
    // an object that doesn't exist yet. The "enabled" member needs no other object and is read
    // straight away.
    bool MakeComponent(const Json& j, size_t objectIndex, size_t index, GameObject& go) {
        if (!j.is_object()) return FailExpected(m_Ctx, "a component object with a \"type\"", j);
        const ComponentInfo* info = nullptr;
        {
            auto type = j.find("type");
            if (type == j.end()) return m_Ctx.Fail("expected the component's \"type\"");
            ReadContext::Step step(m_Ctx, "type");
            if (!type->is_string()) return FailExpected(m_Ctx, "a component type name", *type);
            info = m_Registry.Find(type->get<std::string>());
            if (!info) return m_Ctx.Fail(m_Registry.Unknown(type->get<std::string>()));
        }
        Component* c = go.AttachComponent(info->Make(), *info->type);
        if (auto enabled = j.find("enabled"); enabled != j.end()) {
            ReadContext::Step step(m_Ctx, "enabled");
            bool on = true;
            if (!Codec<bool>::Read(*enabled, on, m_Ctx)) return false;
            c->SetEnabled(on);
        }
        m_Pending.push_back({objectIndex, index, false, &j, c, info});
        return true;
    }

    // Loads the template at a path and checks that it can be placed; null means the failure has
    // been recorded. The result is a plain pointer that stays valid as long as this reader, which
    // holds a share of the asset.
    const TemplateAsset* LoadPlaced(const std::string& path) {
        AssetDatabase* db = m_Ctx.Database();
        if (!db) {
            m_Ctx.Fail("templates can only be placed when loading from the resources folder");
            return nullptr;
        }
        std::string why;
        if (!db->Resolve(path, &why)) {
            m_Ctx.Fail("template '" + path + "': " + why);
            return nullptr;
        }
        // The stack is searched with the normalized path, so another spelling of the same file is
        // still found.
        std::string key = AssetDatabase::Normalize(path);
        const auto& stack = db->LoadingStack();
        // This must come before the load, which would otherwise enter the same files again. If
        // a.json places b.json and b.json places a.json, the message reads "a.json -> b.json ->
        // a.json".
        if (std::find(stack.begin(), stack.end(), key) != stack.end()) {
            std::string chain;
            for (const std::string& s : stack)
                chain += s + " -> ";
            m_Ctx.Fail("template placement cycle: " + chain + key);
            return nullptr;
        }
        if (stack.size() >= AssetDatabase::kMaxLoadDepth) {
            m_Ctx.Fail("templates placed inside each other deeper than " +
                       std::to_string(AssetDatabase::kMaxLoadDepth) + " levels");
            return nullptr;
        }
        std::shared_ptr<TemplateAsset> placed = db->Load<TemplateAsset>(key);
        if (!placed) {
            m_Ctx.Fail("template '" + path + "' could not be loaded (see its error)");
            return nullptr;
        }
        // The callers use Root() without a null check and place a single object, so exactly one
        // root is required here.
        if (placed->Roots().size() != 1) {
            m_Ctx.Fail("template '" + path + "' has " + std::to_string(placed->Roots().size()) +
                       " top-level objects, expected one to place");
            return nullptr;
        }
        m_Keep.push_back(placed);
        return placed.get();
    }

    // Finds the component each override addresses and queues its fields. An id goes through two
    // lookups: the placed template gives its stored original, and the pairing gives the copy of
    // that original in this tree, which is the one changed.
    bool ReadOverrides(const Json& j, size_t objectIndex, const TemplateAsset& placed,
                       GameObject& copy) {
        auto overrides = j.find("overrides");
        if (overrides == j.end()) return true;
        ReadContext::Step step(m_Ctx, "overrides");
        if (!overrides->is_array()) return FailExpected(m_Ctx, "an array of overrides", *overrides);
        std::unordered_map<const GameObject*, GameObject*> copies;
        MapCopies(*placed.Root(), copy, copies);
        for (size_t i = 0; i < overrides->size(); ++i) {
            ReadContext::Step one(m_Ctx, i);
            const Json& o = (*overrides)[i];
            if (!o.is_object())
                return FailExpected(m_Ctx, "an object {\"object\": id, \"type\": ...}", o);
            auto objectIt = o.find("object");
            auto typeIt = o.find("type");
            if (objectIt == o.end() || typeIt == o.end())
                return m_Ctx.Fail(
                    "expected \"object\" (a local id of the placed template) and \"type\"");
            int64_t innerId = 0;
            {
                ReadContext::Step s(m_Ctx, "object");
                if (!Codec<int64_t>::Read(*objectIt, innerId, m_Ctx)) return false;
            }
            const GameObject* inner = placed.ObjectById(innerId);
            auto mapped = inner ? copies.find(inner) : copies.end();
            if (mapped == copies.end()) {
                ReadContext::Step s(m_Ctx, "object");
                return m_Ctx.Fail("no object with local id " + std::to_string(innerId) +
                                  " in the placed template");
            }
            // This step stays open to the end of the round, so an object lacking the component is
            // also reported at the override's "type".
            ReadContext::Step s(m_Ctx, "type");
            if (!typeIt->is_string()) return FailExpected(m_Ctx, "a component type name", *typeIt);
            const ComponentInfo* info = m_Registry.Find(typeIt->get<std::string>());
            if (!info) return m_Ctx.Fail(m_Registry.Unknown(typeIt->get<std::string>()));
            Component* target = nullptr;
            for (auto& c : mapped->second->Components())
                if (&c->Type() == info->type) {
                    target = c.get();
                    break;
                }
            if (!target)
                return m_Ctx.Fail("object " + std::to_string(innerId) +
                                  " of the placed template has no " + info->name);
            // The override's fields are read with the others, once every
            // object of this file exists.
            Json fields = o;
            // What is left has the shape of a component entry: {"object": 1, "type": "Enemy",
            // "m_Speed": 4} becomes {"type": "Enemy", "m_Speed": 4}.
            fields.erase("object");
            m_OverrideJson.push_back(std::make_unique<Json>(std::move(fields)));
            m_Pending.push_back({objectIndex, i, true, m_OverrideJson.back().get(), target, info});
        }
        return true;
    }

    ReadContext& m_Ctx;
    ComponentRegistry& m_Registry;
    std::shared_ptr<TemplateAsset> m_Asset;
    // Serves three uses: finding repeated ids, resolving parents, and resolving references in the
    // second pass.
    ReadContext::ObjectTable m_Table;
    std::unordered_map<int64_t, int> m_Depth;
    // Read in file order, so of two overrides for the same component the later one is read last.
    std::vector<Pending> m_Pending;
    // Each copy has its own allocation because the queue points at it; values held directly in the
    // vector would move when it grows.
    std::vector<std::unique_ptr<Json>> m_OverrideJson;
    std::vector<std::shared_ptr<TemplateAsset>> m_Keep;
};

TemplateAsset::TemplateAsset() : m_Storage(std::make_unique<Scene>(false)) {}
TemplateAsset::~TemplateAsset() = default;

// The pointers lead into the storage scene and are valid only while this asset lives.
std::vector<const GameObject*> TemplateAsset::Roots() const {
    std::vector<const GameObject*> out;
    for (Transform* t : m_Storage->Roots())
        out.push_back(&t->GetGameObject());
    return out;
}

const GameObject* TemplateAsset::Root() const {
    const auto& roots = m_Storage->Roots();
    return roots.empty() ? nullptr : &roots.front()->GetGameObject();
}

// Ids count only within the file that was read; an unknown one gives null.
const GameObject* TemplateAsset::ObjectById(int64_t id) const {
    auto it = m_Ids.find(id);
    return it == m_Ids.end() ? nullptr : it->second.Get();
}

GameObject* TemplateAsset::Instantiate(Scene& scene, Transform* parent) const {
    const GameObject* root = Root();
    return root ? scene.Instantiate(*root, parent, false) : nullptr;
}

GameObject* TemplateAsset::Instantiate(Scene& scene, const Vector3& position,
                                       const Quaternion& rotation, Transform* parent) const {
    const GameObject* root = Root();
    return root ? scene.Instantiate(*root, position, rotation, parent) : nullptr;
}

// All roots go to the scene in one call. A loop over Instantiate would run the enable handlers of
// one root before the creation handlers of the next.
std::vector<GameObject*> TemplateAsset::InstantiateAll(Scene& scene) const {
    return scene.InstantiateAll(Roots());
}

// The reader and its tables end with this call; on success the asset lives on through the returned
// pointer.
std::shared_ptr<TemplateAsset> TemplateAsset::Read(const Json& doc, ReadContext& ctx,
                                                   ComponentRegistry* registry) {
    TemplateReader reader(ctx, registry ? *registry : ComponentRegistry::Global());
    return reader.Read(doc);
}

// No registry is passed on, so files loaded through the database use the global component
// registry.
void RegisterTemplateAsset(AssetDatabase& database) {
    database.RegisterType<TemplateAsset>("Template", [](const Json& doc, ReadContext& ctx) {
        return std::static_pointer_cast<Asset>(TemplateAsset::Read(doc, ctx));
    });
}

}  // namespace engine
