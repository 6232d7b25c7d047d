#pragma once
// TemplateAsset: an object tree from a template file, held in a storage scene
// (which runs no life cycle) and copied into the live scene on demand.
// Copies are independent: references inside the tree point into each copy.
//
// File:
//   {"type": "Template",
//    "objects": [
//      {"id": 1, "name": "Level", "tag": "Untagged", "layer": 0, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//       "components": [{"type": "Enemy", "enabled": true, "m_Speed": 3, "m_Target": 2}]},
//      {"id": 2, "parent": 1, "name": "Target"},
//      {"id": 3, "parent": 1, "template": "prefabs/enemy.json", "position": [2, 0, 4],
//       "overrides": [{"object": 1, "type": "Enemy", "m_Speed": 4}]}]}
//
// Objects: "id" (unique integer, required) is the local id that references
// (Ref<T> fields) and "parent" use; a parent is listed before its children;
// every other member is optional and defaults as shown (rotation in Euler
// degrees, placement local to the parent). Components: "type" names a
// registered component (ComponentRegistry), "enabled" defaults to true, the
// other members are its fields. An object with "template" places a copy of
// that template's single root, optionally renamed, re-activated, placed, and
// with field overrides addressed by the placed template's own local ids;
// references in override values use this file's ids.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/field_codec.h"
#include "platform/core/scene.h"

namespace engine {

class AssetDatabase;
class ComponentRegistry;

class TemplateAsset : public Asset {
  public:
    TemplateAsset();
    ~TemplateAsset() override;

    // The top-level objects of the file, in file order.
    std::vector<const GameObject*> Roots() const;
    // The first top-level object (templates made at run time have one).
    const GameObject* Root() const;
    // An object of the stored tree by its local id, or null.
    const GameObject* ObjectById(int64_t id) const;

    // A copy of the root in `scene` (its creation and enable handlers run
    // inside the call when the scene is live), or null when empty.
    GameObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;
    GameObject* Instantiate(Scene& scene, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
    // Copies of every root as one load: all creation handlers, then all
    // enable handlers.
    std::vector<GameObject*> InstantiateAll(Scene& scene) const;

    // Reads a template document (the database's loader; the registry
    // defaults to the global one).
    static std::shared_ptr<TemplateAsset> Read(const Json& doc, ReadContext& ctx,
                                               ComponentRegistry* registry = nullptr);

    // Objects inside each other, at most; deeper trees are refused when read
    // (copying and placing walk the tree recursively).
    static constexpr int kMaxHierarchyDepth = 128;
    // Levels of the stored tree (1 for a single object).
    int Depth() const { return m_Depth; }

  private:
    friend class TemplateReader;
    int m_Depth = 0;
    std::unique_ptr<Scene> m_Storage;
    std::unordered_map<int64_t, Ref<GameObject>> m_Ids;
};

void RegisterTemplateAsset(AssetDatabase& database);

}  // namespace engine
