#pragma once
// MeshRenderer: draws a mesh of its object with a material.
//
// The material is shared: every renderer naming "materials/enemy.json" draws
// with the one loaded instance, so recolouring it (a colour scheme) is seen
// everywhere. MutableMaterial() gives this renderer a copy of its own on
// first use, for changes meant for this object only; drawing then uses the
// copy. Renderers with the same mesh and the same material instance are
// drawn together in one instanced draw.
//
// The mesh works the same way: the named mesh is shared, MutableMesh()
// gives this renderer a copy of its own on first use, and drawing then uses
// the copy (in an instanced group of its own). The copy lives as long as
// the renderer, or until another mesh is named.

#include <memory>
#include <string>

#include "platform/assets/asset_ref.h"
#include "platform/assets/material.h"
#include "platform/core/component.h"
#include "platform/render/enabled_list.h"

namespace engine {

struct MeshData;
class MeshCopy;

class MeshRenderer : public ListedComponent<MeshRenderer> {
  public:
    // Registered fields.
    std::string m_Mesh = "box";  // a primitive name or a mesh file
    AssetRef<Material> m_Material;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;

    const std::string& MeshName() const { return m_Mesh; }
    // Names another shared mesh; an own copy of the old one is dropped.
    void SetMesh(std::string nameOrPath);
    // What is drawn: the own copy if one was made, else the shared mesh.
    const MeshData* Mesh() const;
    // The named mesh, shared by every renderer naming it (the box when the
    // name can't be used, with one error line).
    const MeshData* SharedMesh() const;
    // This renderer's own copy, made from the shared mesh on first use.
    MeshCopy* MutableMesh();
    // The own copy as a handle that reads null once the copy is gone.
    std::weak_ptr<MeshCopy> OwnMesh() const { return m_OwnMesh.mesh; }
    bool HasOwnMesh() const { return m_OwnMesh.mesh != nullptr; }

    // The shared material (null when unset or unreadable).
    Material* SharedMaterial() const { return m_Material.Get(); }
    void SetSharedMaterial(AssetRef<Material> material);
    // What is drawn: the own copy if one was made, else the shared material
    // (null: the renderer's fallback).
    Material* GetMaterial() const;
    // This renderer's own copy, made from the shared material on first use.
    Material* MutableMaterial();
    bool HasOwnMaterial() const { return m_Own.material != nullptr; }

    bool CastShadows() const { return m_CastShadows; }
    bool ReceiveShadows() const { return m_ReceiveShadows; }

  private:
    // A copied renderer gets its own copy of the own material, never a
    // second handle on the original's.
    struct OwnMaterial {
        std::unique_ptr<Material> material;
        OwnMaterial() = default;
        OwnMaterial(const OwnMaterial& o)
            : material(o.material ? std::make_unique<Material>(*o.material) : nullptr) {}
        OwnMaterial& operator=(const OwnMaterial& o) {
            material = o.material ? std::make_unique<Material>(*o.material) : nullptr;
            return *this;
        }
    };
    // Likewise for the mesh: a copied renderer's copy has an id of its own.
    struct OwnMeshSlot {
        std::shared_ptr<MeshCopy> mesh;
        OwnMeshSlot() = default;
        OwnMeshSlot(const OwnMeshSlot& o);
        OwnMeshSlot& operator=(const OwnMeshSlot& o);
    };
    OwnMaterial m_Own;
    OwnMeshSlot m_OwnMesh;
    mutable const MeshData* m_Resolved = nullptr;
    mutable std::string m_ResolvedName;
};

}  // namespace engine
