/*
 * Picks what a renderer draws with: its own copy of the mesh or material if one was made, else the
 * shared asset. The Mutable calls make the copy on first use, and SetMesh and SetSharedMaterial
 * drop it, so a raw pointer from a Mutable call must not be kept across them.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/mesh.h"

namespace engine {

const MeshData* MeshRenderer::Mesh() const {
    if (m_OwnMesh.mesh) return &m_OwnMesh.mesh->Data();
    return SharedMesh();
}

const MeshData* MeshRenderer::SharedMesh() const {
    // m_Mesh is a public field and can change without SetMesh, so the cached pointer counts only
    // while the name it was found under still matches.
    if (!m_Resolved || m_ResolvedName != m_Mesh) {
        m_Resolved = MeshLibrary::Global().Find(m_Mesh);
        m_ResolvedName = m_Mesh;
    }
    return m_Resolved;
}

void MeshRenderer::SetMesh(std::string nameOrPath) {
    m_Mesh = std::move(nameOrPath);
    m_OwnMesh.mesh.reset();
}

MeshCopy* MeshRenderer::MutableMesh() {
    if (!m_OwnMesh.mesh) m_OwnMesh.mesh = std::make_shared<MeshCopy>(*SharedMesh(), m_Mesh);
    return m_OwnMesh.mesh.get();
}

MeshRenderer::OwnMeshSlot::OwnMeshSlot(const OwnMeshSlot& o)
    : mesh(o.mesh ? std::make_shared<MeshCopy>(*o.mesh) : nullptr) {}

MeshRenderer::OwnMeshSlot& MeshRenderer::OwnMeshSlot::operator=(const OwnMeshSlot& o) {
    mesh = o.mesh ? std::make_shared<MeshCopy>(*o.mesh) : nullptr;
    return *this;
}

void MeshRenderer::SetSharedMaterial(AssetRef<Material> material) {
    m_Material = std::move(material);
    m_Own.material.reset();
}

Material* MeshRenderer::GetMaterial() const {
    if (m_Own.material) return m_Own.material.get();
    return m_Material.Get();
}

Material* MeshRenderer::MutableMaterial() {
    if (!m_Own.material) {
        Material* shared = m_Material.Get();
        // With no shared material the copy starts from a default Material, so the result is not
        // null.
        m_Own.material =
            shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
    }
    return m_Own.material.get();
}

}  // namespace engine
