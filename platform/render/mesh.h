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

#include <cstdint>
#include <memory>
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
    // Stable for the life of the library; the GL backend keys its buffers on it.
    uint32_t id = 0;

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

// Every mesh in use, by name. Lookups of a name already seen allocate
// nothing. A name that is neither a primitive nor a readable mesh file logs
// one error line and gives the box, so the object still shows.
class MeshLibrary {
  public:
    static MeshLibrary& Global();

    const MeshData* Find(std::string_view nameOrPath);
    const MeshData* Fallback();
    // By id (for the GL backend); null for an unknown id.
    const MeshData* ById(uint32_t id) const;
    // Forgets meshes read from files (tests that change their resources).
    void Reset();

  private:
    const MeshData* Add(std::string name, MeshData data);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, const MeshData*, Hash, std::equal_to<>> m_ByName;
    std::vector<std::unique_ptr<MeshData>> m_Meshes;  // index id - 1
};

}  // namespace engine
