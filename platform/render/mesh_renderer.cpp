#include "platform/render/mesh_renderer.h"

#include "platform/render/mesh.h"

namespace engine {

const MeshData* MeshRenderer::Mesh() const {
    if (!m_Resolved || m_ResolvedName != m_Mesh) {
        m_Resolved = MeshLibrary::Global().Find(m_Mesh);
        m_ResolvedName = m_Mesh;
    }
    return m_Resolved;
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
        m_Own.material =
            shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
    }
    return m_Own.material.get();
}

}  // namespace engine
