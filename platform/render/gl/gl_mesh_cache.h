#pragma once
// MeshCache: the GPU buffers of meshes, by mesh id, uploaded on first use.
// A mesh whose version moved (an object's own copy, rewritten) is uploaded
// again before it is drawn, in place when its size is unchanged; the buffers
// of a copy that has gone are freed at the start of the next frame, before
// its id can name another mesh here.

#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"

namespace engine::gl {

class GlState;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    size_t vertexCount = 0;
    uint32_t version = 0, indexVersion = 0;
};

class MeshCache : private MeshLibrary::Listener {
  public:
    explicit MeshCache(GlState& state);
    virtual ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh's buffers, current with its vertices; counts an upload in
    // `uploads` when it had to send them.
    const GpuMesh& Get(const MeshData& mesh, int& uploads);
    // Frees what copies that have gone left behind.
    void FreeReleased();
    // Meshes with buffers on the GPU now.
    size_t Count() const;

  private:
    void OnMeshReleased(uint32_t id) override;
    static void Delete(GpuMesh& g);

    GlState& m_State;
    std::vector<GpuMesh> m_Meshes;       // by mesh id
    std::vector<uint32_t> m_Released;    // ids of copies gone since the last frame
    std::vector<float> m_VertexScratch;  // interleaved vertices on their way up
};

}  // namespace engine::gl
