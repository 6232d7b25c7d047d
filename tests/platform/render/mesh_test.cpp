// Meshes: the primitives face outwards and wind as the GL backend culls;
// mesh files load, and a broken one is told once and drawn as the box.

#include <gtest/gtest.h>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "tests/support/test_support.h"

namespace {

using namespace engine;

// Every primitive passes the same checks: expected bounds, one normal and uv per position, whole
// triangles, winding and outward normals. The sizes in the table are part of the contract: the
// capsule and cylinder are 2 high, the plane is 10 by 10 and flat in y, the quad is flat in z.
TEST(MeshTest, PrimitivesAreClosedOutwardAndFrontFacing) {
    struct Case {
        const char* name;
        Vector3 min, max;
    } cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    // Ties the table to the library's own list, so a primitive added there without a row here
    // fails at once.
    ASSERT_EQ(std::size(cases), meshes::BuiltinNames().size());
    for (const Case& c : cases) {
        const MeshData* m = MeshLibrary::Global().Find(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(MeshLibrary::Global().Find(c.name), m) << "one mesh per name";
        EXPECT_TRUE(math::Approximately(m->boundsMin, c.min, 1e-3f)) << c.name;
        EXPECT_TRUE(math::Approximately(m->boundsMax, c.max, 1e-3f)) << c.name;
        // These three stop the test instead of going on, because the loop below indexes normals by
        // position index and reads indices in threes; a mismatch would read past the end.
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        Vector3 centre = (m->boundsMin + m->boundsMax) * 0.5f;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            Vector3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                    d = m->positions[m->indices[i + 2]];
            // The first corner's normal stands for the whole triangle, since just the sign of the
            // products matters. The winding limit of 1e-6 rather than 0 lets a triangle with no
            // area pass.
            Vector3 n = m->normals[m->indices[i]];
            // Counter-clockwise from outside in a left-handed world: the
            // edges' cross product points inwards.
            ASSERT_LT(glm::dot(glm::cross(b - a, d - a), n), 1e-6f) << c.name << " triangle " << i;
            // Closed shapes: normals point away from the middle.
            if (std::string(c.name) != "plane" && std::string(c.name) != "quad") {
                // On the box's +X side a triangle's middle has x = 0.5 and the normal is (1, 0,
                // 0), so the product is 0.5. The plane and quad contain their own centre, which
                // gives 0 and would fail the strict comparison.
                ASSERT_GT(glm::dot((a + b + d) / 3.0f - centre, n), 0) << c.name << " " << i;
            }
        }
    }
}

// Points the global asset database at a temporary folder for one test and puts it back afterwards.
class MeshFileTest : public ::testing::Test {
  protected:
    MeshFileTest() {
        AssetDatabase::Global().SetRoot(dir.Path());
        RegisterMeshAsset(AssetDatabase::Global());
    }
    ~MeshFileTest() override {
        // The library is global and remembers what it found, so it is emptied here; a mesh from
        // this folder would otherwise still answer in a later test.
        MeshLibrary::Global().Reset();
        AssetDatabase::Global().SetRoot(previous);
    }
    // Initialised before the constructor body changes the root, so it holds the root that was set
    // before the test.
    std::filesystem::path previous = AssetDatabase::Global().Root();
    testsupport::TempDir dir;
};

TEST_F(MeshFileTest, ReadsATriangleWithFlatNormals) {
    testsupport::WriteFile(dir.Path() / "meshes/tri.json",
                           R"({"type": "Mesh", "positions": [[0,0,0],[1,0,0],[0,1,0]],
                               "indices": [0, 1, 2]})");
    // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1); the generated normal is its
    // opposite.
    const MeshData* m = MeshLibrary::Global().Find("meshes/tri.json");
    ASSERT_NE(m, nullptr);
    // A failed load also gives a non-null mesh, so only the comparison with the fallback shows
    // that the file was read.
    EXPECT_NE(m, MeshLibrary::Global().Fallback());
    ASSERT_EQ(m->indices.size(), 3u);
    // Counter-clockwise seen from -Z: the face looks towards -Z.
    EXPECT_TRUE(math::Approximately(m->normals[0], Vector3(0, 0, -1)));
}

TEST_F(MeshFileTest, BrokenFilesAreToldOnceAndDrawAsTheBox) {
    struct Case {
        const char* file;
        const char* text;  // null: no file
        const char* message;
    } cases[] = {
        {"missing.json", nullptr, "not a built-in primitive"},
        {"partial.json", R"({"type": "Mesh", "positions": [[0,0,0],[1,0,0]], "indices": [0, 1]})",
         "indices must be whole triangles"},
        {"past.json",
         R"({"type": "Mesh", "positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0, 1, 7]})",
         "indices[2] = 7 is past the last position"},
        {"normals.json",
         R"({"type": "Mesh", "positions": [[0,0,0],[1,0,0],[0,1,0]], "normals": [[0,0,1]], "indices": [0, 1, 2]})",
         "normals: expected one per position (3), got 1"},
        {"syntax.json", R"({"type": "Mesh", "positions": )", "not a readable mesh file"},
    };
    for (const Case& c : cases) {
        if (c.text) testsupport::WriteFile(dir.Path() / c.file, c.text);
        // A new capture for each case keeps one file's errors out of the next one's count.
        LogCapture log;
        EXPECT_EQ(MeshLibrary::Global().Find(c.file), MeshLibrary::Global().Fallback()) << c.file;
        // Just the last error has to name the mesh and the reason; others may come before it.
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty()) << c.file;
        EXPECT_NE(errors.back().find(std::string("Mesh '") + c.file + "'"), std::string::npos)
            << errors.back();
        EXPECT_NE(errors.back().find(c.message), std::string::npos) << errors.back();
        // The second lookup must stay silent, which needs the library to remember the failure as
        // well as the fallback.
        log.Clear();
        MeshLibrary::Global().Find(c.file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "told once: " << c.file;
    }
}

}  // namespace
