/*
 * Keeps a vertex array with its vertex and index buffers for each mesh id, and sends mesh data to
 * GL only when it is missing or out of date. Get does the sending while a frame is drawn; the
 * release of a mesh only queues its id, and FreeReleased deletes the buffers later. FreeReleased
 * has to run before a frame's first Get, or a reused id could meet the old mesh's buffers.
 */
#include "platform/render/gl/gl_mesh_cache.h"

#include <algorithm>

#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_state.h"

namespace engine::gl {

MeshCache::MeshCache(GlState& state) : m_State(state) {
    MeshLibrary::Global().AddListener(this);
}

MeshCache::~MeshCache() {
    MeshLibrary::Global().RemoveListener(this);
    for (GpuMesh& m : m_Meshes)
        Delete(m);
}

// The returned reference points into m_Meshes: a later call with a higher id may resize the vector
// and leave it dangling, so use it before calling again.
const GpuMesh& MeshCache::Get(const MeshData& mesh, int& uploads) {
    if (mesh.id >= m_Meshes.size()) m_Meshes.resize(mesh.id + 1);
    GpuMesh& g = m_Meshes[mesh.id];
    // The vao test is needed because an empty slot holds version 0, the same as a mesh that was
    // never rewritten.
    if (g.vao && g.version == mesh.version) return g;
    ++uploads;
    const bool fresh = !g.vao;
    // A mesh already written to is likely to be written again (a panning
    // copy): tell the driver so when its storage is made.
    const GLenum usage = mesh.version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    if (fresh) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Interleaved: position, normal, uv.
    m_VertexScratch.clear();
    // Normals and uvs are read at each position's index, so both must be at least as long as
    // positions.
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        const Vector3& n = mesh.normals[i];
        const Vector2& uv = mesh.uvs[i];
        m_VertexScratch.insert(m_VertexScratch.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    m_State.BindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const auto vertexBytes = static_cast<GLsizeiptr>(m_VertexScratch.size() * sizeof(float));
    // Storage is refilled only at an equal vertex count: 24 vertices over 24 reuse it, 30 over 24
    // allocate anew.
    if (!fresh && g.vertexCount == mesh.positions.size())
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, m_VertexScratch.data());
    else
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, m_VertexScratch.data(), usage);
    // The element buffer belongs to the vertex array, bound above.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (fresh || g.indexVersion != mesh.indexVersion) {
        const auto indexBytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t));
        if (!fresh && static_cast<size_t>(g.indexCount) == mesh.indices.size())
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.indices.data());
        else
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices.data(), usage);
    }
    // The vertex array remembers the buffer's name, not its storage, so these pointers survive a
    // later glBufferData and are set once.
    if (fresh) {
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
    }
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.vertexCount = mesh.positions.size();
    g.version = mesh.version;
    g.indexVersion = mesh.indexVersion;
    return g;
}

void MeshCache::Delete(GpuMesh& g) {
    if (!g.vao) return;  // released twice before a frame: freed already
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = {};
}

// An id may be queued twice; Delete zeroes the slot, so the second pass over it does nothing.
void MeshCache::OnMeshReleased(uint32_t id) {
    if (id < m_Meshes.size() && m_Meshes[id].vao) m_Released.push_back(id);
}

void MeshCache::FreeReleased() {
    for (uint32_t id : m_Released)
        Delete(m_Meshes[id]);
    m_Released.clear();
}

size_t MeshCache::Count() const {
    return static_cast<size_t>(
        std::count_if(m_Meshes.begin(), m_Meshes.end(), [](const GpuMesh& g) { return g.vao; }));
}

}  // namespace engine::gl
