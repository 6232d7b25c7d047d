/*
 * Builds the primitive meshes, reads mesh files, and gives every mesh an id. Generators append
 * vertices and triangles to a MeshData and finish with FixWinding, which also sets the bounds.
 * MeshLibrary::Find serves a known name from its map, and otherwise builds the primitive or loads
 * and checks the file before Add stores it. A MeshCopy draws its id from the same table and gives
 * it back when destroyed, after the listeners have been told.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"

namespace engine {

void MeshData::ComputeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = {0, 0, 0};
        return;
    }
    // Starting from a real point, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    boundsMin = boundsMax = positions[0];
    for (const Vector3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

void RegisterMeshAsset(AssetDatabase& database) {
    database.RegisterRecordType<MeshAsset>("Mesh");
}

namespace meshes {
namespace {

constexpr float kPi = math::kPi;

// Front faces wind counter-clockwise on screen. In our left-handed world
// that puts the plain cross product of a front face's edges away from the
// viewer, i.e. against the outward normal; generators write triangles in
// any order and let this turn the ones that face the wrong way.
void FixWinding(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3& a = m.positions[m.indices[i]];
        const Vector3& b = m.positions[m.indices[i + 1]];
        const Vector3& c = m.positions[m.indices[i + 2]];
        Vector3 n =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // Only the sign matters, so the three normals are summed without normalising. For a
        // cylinder's bottom disc the cross product points down, as the normals do, so the product
        // is positive and two corners swap. The top disc's cross product also points down, against
        // its normals, and stays.
        if (glm::dot(glm::cross(b - a, c - a), n) > 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    m.ComputeBounds();
}

// The three arrays grow together, so one index names the same vertex in each of them.
uint32_t Vertex(MeshData& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Takes the corners in order around the quad and splits it along a-c: 0, 1, 2, 3 becomes 0, 1, 2
// and 0, 2, 3.
void QuadIndices(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint32_t idx[6] = {a, b, c, a, c, d};
    m.indices.insert(m.indices.end(), idx, idx + 6);
}

// A face of the unit box (or of the plane): centre c, axes u and v spanning it.
void Face(MeshData& m, const Vector3& c, const Vector3& u, const Vector3& v, const Vector3& n) {
    // u and v are half the face's size: Plane's 5 gives a side of 10. Each face gets four vertices
    // of its own, so a box has 24 and its edges stay hard.
    uint32_t a = Vertex(m, c - u - v, n, {0, 0});
    uint32_t b = Vertex(m, c + u - v, n, {1, 0});
    uint32_t d = Vertex(m, c + u + v, n, {1, 1});
    uint32_t e = Vertex(m, c - u + v, n, {0, 1});
    QuadIndices(m, a, b, d, e);
}

// One row of an outline that Lathe turns around the Y axis. A radius of exactly 0 marks a pole.
struct ProfilePoint {
    float radius, y;
    Vector2 normal;  // (outward in the radial direction, up)
    float v;
};

// Sweeps a profile around +Y: sphere, capsule and the sides of cylinder and cone.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    // The last column repeats the first one's place with u = 1 instead of 0. Without it the last
    // segment would run the texture backwards to u = 0. So 16 segments make 17 columns.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float cx = std::cos(a), cz = std::sin(a);
        for (const ProfilePoint& p : profile) {
            Vector3 n = math::Normalized(Vector3(cx * p.normal.x, p.normal.y, cz * p.normal.x));
            Vertex(m, {cx * p.radius, p.y, cz * p.radius}, n,
                   {static_cast<float>(s) / static_cast<float>(segments), p.v});
        }
    }
    uint32_t rows = static_cast<uint32_t>(profile.size());
    for (int s = 0; s < segments; ++s)
        for (uint32_t r = 0; r + 1 < rows; ++r) {
            // Vertices are stored column by column, so the same row in the next column is `rows`
            // further on. For a sphere of 11 rows, s = 2 and r = 3 give first + 25, and b is first
            // + 36.
            uint32_t a = first + static_cast<uint32_t>(s) * rows + r;
            uint32_t b = a + rows;
            // All vertices of a pole row share one place, so half of a quad there would have no
            // area. Only the other triangle is written, and none at all between two poles.
            if (profile[r].radius <= 0 && profile[r + 1].radius <= 0) continue;
            if (profile[r].radius <= 0) {
                const uint32_t idx[3] = {a, a + 1, b + 1};
                m.indices.insert(m.indices.end(), idx, idx + 3);
            } else if (profile[r + 1].radius <= 0) {
                const uint32_t idx[3] = {a, b, a + 1};
                m.indices.insert(m.indices.end(), idx, idx + 3);
            } else {
                QuadIndices(m, a, b, b + 1, a + 1);
            }
        }
}

// The cap has its own rim vertices, because its normals point straight up or down while those of
// the side point outward.
void Disc(MeshData& m, float y, float radius, float ny, int segments) {
    uint32_t centre = Vertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0},
               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The rim also has one vertex more than it has segments. With 16 segments the last
        // triangle uses centre + 16 and centre + 17, so no index needs to wrap.
        const uint32_t idx[3] = {centre, centre + 1 + static_cast<uint32_t>(s),
                                 centre + 2 + static_cast<uint32_t>(s)};
        m.indices.insert(m.indices.end(), idx, idx + 3);
    }
}

// Quarter circle of radius r around height y0, from the equator to a pole.
void Hemisphere(std::vector<ProfilePoint>& out, float r, float y0, float sign, int rings, float v0,
                float v1) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float a = t * kPi / 2;
        // Both halves come out bottom to top: the upper one from equator to pole, the lower one
        // from pole to equator. Lathe can then join them as one profile.
        if (sign < 0) a = (1 - t) * kPi / 2;
        float c = std::cos(a), s = std::sin(a);
        out.push_back({r * c, y0 + sign * r * s, {c, sign * s}, v0 + (v1 - v0) * t});
    }
}

}  // namespace

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    Face(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    Face(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    Face(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    Face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    Face(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Face(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    FixWinding(m);
    return m;
}

MeshData Sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= rings; ++i) {
        // Latitude runs from -90 to 90 degrees. With 10 rings each step is 18 degrees and row 5 is
        // the equator.
        float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        float c = std::cos(a), s = std::sin(a);
        // The end radii are set to 0 because a float cosine need not be exactly 0 at the poles,
        // and Lathe tests for that.
        p.push_back({i == 0 || i == rings ? 0.0f : 0.5f * c,
                     0.5f * s,
                     {c, s},
                     static_cast<float>(i) / static_cast<float>(rings)});
    }
    Lathe(m, p, segments);
    FixWinding(m);
    return m;
}

MeshData Capsule(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> p;
    // Each half keeps its equator row, at y = -0.5 and y = 0.5, and Lathe's quads between the two
    // form the straight wall. In v the wall takes 0.25 to 0.75 and each cap a quarter.
    Hemisphere(p, 0.5f, -0.5f, -1, rings, 0, 0.25f);
    p.front().radius = 0;
    Hemisphere(p, 0.5f, 0.5f, 1, rings, 0.75f, 1);
    p.back().radius = 0;
    Lathe(m, p, segments);
    FixWinding(m);
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    Lathe(m, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
    Disc(m, 1, 0.5f, 1, segments);
    Disc(m, -1, 0.5f, -1, segments);
    FixWinding(m);
    return m;
}

MeshData Cone(int segments) {
    MeshData m;
    // Side normals lean up by the slope (radius 0.5 over height 1).
    Vector2 n = math::Normalized(Vector2(1, 0.5f));
    // The tip row has a vertex for every column, all in one place, so each can carry the normal of
    // its own direction.
    Lathe(m, {{0.5f, -0.5f, n, 0}, {0, 0.5f, n, 1}}, segments);
    Disc(m, -0.5f, 0.5f, -1, segments);
    FixWinding(m);
    return m;
}

MeshData Plane() {
    MeshData m;
    Face(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    FixWinding(m);
    return m;
}

MeshData Quad() {
    MeshData m;
    Face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    FixWinding(m);
    return m;
}

const std::vector<std::string>& BuiltinNames() {
    static const std::vector<std::string> names = {"box",  "sphere", "capsule", "cylinder",
                                                   "cone", "plane",  "quad"};
    return names;
}

}  // namespace meshes

namespace {

MeshData BuiltIn(std::string_view name, bool& found) {
    found = true;
    // "cube" is accepted but is not in BuiltinNames. Find stores it under its own name, as a mesh
    // apart from "box".
    if (name == "box" || name == "cube") return meshes::Box();
    if (name == "sphere") return meshes::Sphere();
    if (name == "capsule") return meshes::Capsule();
    if (name == "cylinder") return meshes::Cylinder();
    if (name == "cone") return meshes::Cone();
    if (name == "plane") return meshes::Plane();
    if (name == "quad") return meshes::Quad();
    found = false;
    return {};
}

// Triangles over `vertexCount` vertices; the reason when they don't fit.
std::string CheckIndices(std::span<const uint32_t> indices, size_t vertexCount) {
    if (indices.empty() || indices.size() % 3 != 0)
        return "indices must be whole triangles (a non-empty multiple of 3), got " +
               std::to_string(indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertexCount)
            return "indices[" + std::to_string(i) + "] = " + std::to_string(indices[i]) +
                   " is past the last position (" + std::to_string(vertexCount - 1) + ")";
    return {};
}

// A mesh file's arrays checked against each other; the reason when they don't fit.
std::string CheckMeshFile(const MeshAsset& a) {
    // This comes first because the index message in CheckIndices uses vertexCount - 1, which would
    // wrap round at zero.
    if (a.positions.empty()) return "no positions";
    if (!a.normals.empty() && a.normals.size() != a.positions.size())
        return "normals: expected one per position (" + std::to_string(a.positions.size()) +
               "), got " + std::to_string(a.normals.size());
    if (!a.uvs.empty() && a.uvs.size() != a.positions.size())
        return "uvs: expected one per position (" + std::to_string(a.positions.size()) + "), got " +
               std::to_string(a.uvs.size());
    return CheckIndices(a.indices, a.positions.size());
}

// Expects arrays that passed CheckMeshFile: it indexes them without checks and takes the indices
// in threes.
MeshData FromFile(const MeshAsset& a) {
    MeshData m;
    if (!a.normals.empty()) {
        m.positions = a.positions;
        m.normals = a.normals;
        m.uvs = a.uvs.empty() ? std::vector<Vector2>(a.positions.size(), Vector2(0)) : a.uvs;
        m.indices = a.indices;
    } else {
        // Flat normals: every triangle gets its own corners.
        for (size_t i = 0; i < a.indices.size(); i += 3) {
            const Vector3& p0 = a.positions[a.indices[i]];
            const Vector3& p1 = a.positions[a.indices[i + 1]];
            const Vector3& p2 = a.positions[a.indices[i + 2]];
            // The minus is the left-handed rule FixWinding follows. Corners (0,0,0), (1,0,0),
            // (1,1,0) have the cross product (0,0,1), so the normal is (0,0,-1).
            Vector3 n = -math::Normalized(glm::cross(p1 - p0, p2 - p0));
            for (int k = 0; k < 3; ++k) {
                uint32_t src = a.indices[i + static_cast<size_t>(k)];
                m.positions.push_back(a.positions[src]);
                m.normals.push_back(n);
                m.uvs.push_back(a.uvs.empty() ? Vector2(0) : a.uvs[src]);
                // There is one vertex per index, so the count of indices so far is the number of
                // the vertex just added. A file with 4 positions and 6 indices becomes 6 vertices.
                m.indices.push_back(static_cast<uint32_t>(m.indices.size()));
            }
        }
    }
    m.ComputeBounds();
    return m;
}

}  // namespace

MeshCopy::MeshCopy(const MeshData& source, std::string name)
    : m_Data(source), m_Name(std::move(name)) {
    MeshLibrary& library = MeshLibrary::Global();
    // Copying the source brought its id along, so it is replaced here. The library keeps the
    // address of m_Data, which is why a MeshCopy can't be assigned, and copying one registers a
    // new address.
    m_Data.id = library.TakeId(&m_Data);
    ++library.m_LiveCopies;
}

MeshCopy::MeshCopy(const MeshCopy& other) : MeshCopy(other.m_Data, other.m_Name) {}

MeshCopy::~MeshCopy() {
    MeshLibrary& library = MeshLibrary::Global();
    // Runs before m_Data is destroyed, so a listener can still look the mesh up by its id during
    // the call.
    library.ReleaseId(m_Data.id);
    --library.m_LiveCopies;
}

bool MeshCopy::FitsVertices(const char* what, size_t count) const {
    if (count == VertexCount()) return true;
    Log::Error("Mesh copy of '{}': {}: expected one per vertex ({}), got {}; left as it was",
               m_Name, what, VertexCount(), count);
    return false;
}

// The normals stay as they are; a caller that changes the shape sets them as well.
bool MeshCopy::SetPositions(std::span<const Vector3> positions) {
    if (!FitsVertices("positions", positions.size())) return false;
    std::copy(positions.begin(), positions.end(), m_Data.positions.begin());
    m_Data.ComputeBounds();
    Changed();
    return true;
}

bool MeshCopy::SetNormals(std::span<const Vector3> normals) {
    if (!FitsVertices("normals", normals.size())) return false;
    std::copy(normals.begin(), normals.end(), m_Data.normals.begin());
    Changed();
    return true;
}

bool MeshCopy::SetUVs(std::span<const Vector2> uvs) {
    if (!FitsVertices("uvs", uvs.size())) return false;
    std::copy(uvs.begin(), uvs.end(), m_Data.uvs.begin());
    Changed();
    return true;
}

// Unlike the vertex arrays, the index list may change length; only the vertices it names are bound
// to this mesh.
bool MeshCopy::SetIndices(std::span<const uint32_t> indices) {
    std::string why = CheckIndices(indices, VertexCount());
    if (!why.empty()) {
        Log::Error("Mesh copy of '{}': {}; left as it was", m_Name, why);
        return false;
    }
    m_Data.indices.assign(indices.begin(), indices.end());
    ++m_Data.indexVersion;
    Changed();
    return true;
}

MeshLibrary& MeshLibrary::Global() {
    static MeshLibrary library;
    return library;
}

const MeshData* MeshLibrary::Add(std::string name, MeshData data) {
    // Each mesh has its own heap block, so the pointers handed out and those in m_ById hold while
    // m_Meshes grows.
    auto owned = std::make_unique<MeshData>(std::move(data));
    owned->id = TakeId(owned.get());
    const MeshData* p = owned.get();
    m_Meshes.push_back(std::move(owned));
    m_ByName[std::move(name)] = p;
    return p;
}

// Ids are places in m_ById. The first mesh gets 1, since slot 0 is filled with null before it. An
// id given back is used again before the table grows.
uint32_t MeshLibrary::TakeId(const MeshData* mesh) {
    if (m_FreeIds.empty()) {
        if (m_ById.empty()) m_ById.push_back(nullptr);  // id 0 is no mesh
        m_ById.push_back(mesh);
        return static_cast<uint32_t>(m_ById.size() - 1);
    }
    uint32_t id = m_FreeIds.back();
    m_FreeIds.pop_back();
    m_ById[id] = mesh;
    return id;
}

void MeshLibrary::ReleaseId(uint32_t id) {
    // Listeners hear of it before anyone can take the id again.
    for (Listener* l : m_Listeners)
        l->OnMeshReleased(id);
    m_ById[id] = nullptr;
    m_FreeIds.push_back(id);
}

void MeshLibrary::AddListener(Listener* listener) {
    m_Listeners.push_back(listener);
}

void MeshLibrary::RemoveListener(Listener* listener) {
    std::erase(m_Listeners, listener);
}

const MeshData* MeshLibrary::Fallback() {
    // The box is a primitive, so this Find returns before the file branch and can't come back
    // here.
    return Find("box");
}

const MeshData* MeshLibrary::ById(uint32_t id) const {
    return id < m_ById.size() ? m_ById[id] : nullptr;
}

// Only names are dropped. The meshes stay in m_Meshes, so pointers and ids already given out still
// work, and the next Find of a file adds a new mesh. Names that fell back to the box are tried
// again too.
void MeshLibrary::Reset() {
    for (auto it = m_ByName.begin(); it != m_ByName.end();) {
        bool found = false;
        // The mesh built here is thrown away; only `found` is wanted.
        BuiltIn(it->first, found);
        it = found ? std::next(it) : m_ByName.erase(it);
    }
}

const MeshData* MeshLibrary::Find(std::string_view name) {
    auto it = m_ByName.find(name);
    if (it != m_ByName.end()) return it->second;
    bool builtin = false;
    MeshData data = BuiltIn(name, builtin);
    if (builtin) return Add(std::string(name), std::move(data));

    // A mesh file. Whatever goes wrong, the name maps to the box from now
    // on, so the error is told once.
    AssetDatabase& db = AssetDatabase::Global();
    std::string why;
    std::shared_ptr<MeshAsset> file;
    // Each step runs only if the one before it passed, and leaves its reason in `why`.
    // CheckMeshFile returns an empty string for a good file, so an empty `why` afterwards means
    // `file` is set and fits together.
    if (name.empty()) {
        why = "no mesh named (expected a primitive such as \"box\" or a mesh file)";
    } else if (!db.Resolve(name, &why)) {
        why =
            "not a built-in primitive (box, sphere, capsule, cylinder, cone, plane, quad) "
            "and not a file: " +
            why;
    } else if (!(file = db.Load<MeshAsset>(name))) {
        why = "not a readable mesh file (see the error above)";
    } else {
        why = CheckMeshFile(*file);
    }
    if (!why.empty()) {
        Log::Error("Mesh '{}': {}; drawing a box instead", name, why);
        const MeshData* box = Fallback();
        m_ByName.emplace(std::string(name), box);
        return box;
    }
    return Add(std::string(name), FromFile(*file));
}

}  // namespace engine
