#pragma once
// Meshes: triangles with normals and texture coordinates, kept on the CPU
// and uploaded by the GL backend on first use. A mesh is named either by a
// built-in primitive ("box", "sphere", "capsule", "cylinder", "cone",
// "plane", "quad") or by a mesh file in the resources folder:
//
//   {"type": "Mesh",
//    "positions": [[x, y, z], ...],
//    "normals":   [[x, y, z], ...],   optional: flat normals are made
//    "uvs":       [[u, v], ...],      optional: zeros
//    "indices":   [0, 1, 2, ...]}     triangles, counter-clockwise seen
//                                     from outside (left-handed world)
//
// Primitives are one unit across, centred on the origin, like the colliders
// of the same shape (capsule and cylinder: 2 units tall, 1 across; plane:
// 10 x 10 on the ground; quad: 1 x 1 facing -Z).
//
// Library meshes are shared and never change once made. An object that
// rewrites its mesh (scrolling texture coordinates, say) takes a MeshCopy:
// an id of its own, so it draws in its own instanced group and owns its own
// GPU buffers, and a version that every write bumps, so the backend uploads
// it again before the next draw. When the copy goes, its id is handed back
// and the backends free what they kept for it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace engine {

class AssetDatabase;

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
    // Stable for the life of the mesh; the GL backend keys its buffers on it.
    // A copy's id is only reused after the copy has gone and the backends
    // were told (MeshLibrary::Listener).
    uint32_t id = 0;
    // Bumped on every write of a copy's arrays; a backend holding another
    // version uploads again. `indexVersion` moves only with the indices, so
    // rewriting texture coordinates leaves the index buffer alone.
    uint32_t version = 0;
    uint32_t indexVersion = 0;

    void ComputeBounds();
};

// A mesh file as the asset database reads it.
class MeshAsset : public Asset {
  public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    static void Fields(FieldTable<MeshAsset>& t) {
        t.Field("positions", &MeshAsset::positions)
            .Field("normals", &MeshAsset::normals)
            .Field("uvs", &MeshAsset::uvs)
            .Field("indices", &MeshAsset::indices);
    }
};

void RegisterMeshAsset(AssetDatabase& database);

namespace meshes {
MeshData Box();
MeshData Sphere(int segments = 16, int rings = 10);
MeshData Capsule(int segments = 16, int rings = 4);
MeshData Cylinder(int segments = 16);
MeshData Cone(int segments = 16);
MeshData Plane();
MeshData Quad();
// The names of the built-in primitives, in the order above.
const std::vector<std::string>& BuiltinNames();
}  // namespace meshes

// A mesh of one owner's own, made from a shared one and rewritten through
// the setters below (the arrays are read through Data()). Per-vertex arrays
// keep the vertex count of the mesh it was made from; a write of the same
// size reuses the array, so a mesh rewritten every frame allocates nothing.
// A write that does not fit logs one error line naming the mesh and changes
// nothing.
class MeshCopy {
  public:
    // `name` is what error lines call it (the shared mesh's name).
    MeshCopy(const MeshData& source, std::string name);
    // A copy of a copy: the same arrays under an id of its own.
    MeshCopy(const MeshCopy& other);
    MeshCopy& operator=(const MeshCopy&) = delete;
    ~MeshCopy();

    const MeshData& Data() const { return m_Data; }
    const std::string& Name() const { return m_Name; }
    size_t VertexCount() const { return m_Data.positions.size(); }

    bool SetPositions(std::span<const Vector3> positions);  // bounds follow
    bool SetNormals(std::span<const Vector3> normals);
    bool SetUVs(std::span<const Vector2> uvs);
    // Whole triangles, each index naming a vertex of this mesh.
    bool SetIndices(std::span<const uint32_t> indices);

  private:
    bool FitsVertices(const char* what, size_t count) const;
    void Changed() { ++m_Data.version; }

    MeshData m_Data;
    std::string m_Name;
};

// Every mesh in use, by name. Lookups of a name already seen allocate
// nothing. A name that is neither a primitive nor a readable mesh file logs
// one error line and gives the box, so the object still shows.
class MeshLibrary {
  public:
    static MeshLibrary& Global();

    const MeshData* Find(std::string_view nameOrPath);
    const MeshData* Fallback();
    // By id, library meshes and live copies alike; null for an unknown id
    // or a copy that has gone.
    const MeshData* ById(uint32_t id) const;
    // Forgets meshes read from files (tests that change their resources).
    void Reset();

    // Told when a copy goes, so a backend can free what it keeps under that
    // id before the id names another mesh. Listeners add themselves for as
    // long as they live.
    class Listener {
      public:
        virtual void OnMeshReleased(uint32_t id) = 0;

      protected:
        ~Listener() = default;
    };
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    // Copies alive now (bookkeeping for tests and leak checks).
    size_t LiveCopies() const { return m_LiveCopies; }

  private:
    friend class MeshCopy;
    const MeshData* Add(std::string name, MeshData data);
    uint32_t TakeId(const MeshData* mesh);
    void ReleaseId(uint32_t id);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, const MeshData*, Hash, std::equal_to<>> m_ByName;
    std::vector<std::unique_ptr<MeshData>> m_Meshes;  // the library's own
    std::vector<const MeshData*> m_ById;              // index id; null: free
    std::vector<uint32_t> m_FreeIds;                  // handed back by copies
    std::vector<Listener*> m_Listeners;
    size_t m_LiveCopies = 0;
};

}  // namespace engine
