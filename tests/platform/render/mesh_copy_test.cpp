// Own mesh copies: they leave the shared mesh and its other users alone,
// count every write in their version, refuse writes that don't fit, and
// hand their id back (telling the backends) when their owner goes.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace {

using namespace engine;

// Follows a renderer's own mesh copy from the first MutableMesh call, through writes that are
// accepted or refused, to the release of its id. The copy starts from the shared mesh named on the
// renderer, and its Set calls check the data before changing it and raising a version. It ends
// when the renderer names another mesh or its object is destroyed, and the global MeshLibrary then
// tells its listeners. Each test opens an EngineContext scope before its engine and shuts the
// engine down last.
MeshRenderer* Renderer(Engine& engine, const char* mesh = "box") {
    auto* r = engine.GetScene().CreateObject("Mesh")->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    return r;
}

TEST(MeshCopyTest, AnOwnCopyChangesAloneAndCountsItsWrites) {
    EngineContext::Scope scope;
    Engine engine;
    MeshRenderer* a = Renderer(engine);
    MeshRenderer* b = Renderer(engine);
    const MeshData* shared = a->Mesh();
    ASSERT_EQ(b->Mesh(), shared);
    // Taken by value, since comparing pointers would not show a change made in place.
    const std::vector<Vector2> before = shared->uvs;

    MeshCopy* own = a->MutableMesh();
    EXPECT_EQ(a->MutableMesh(), own) << "made once";
    // From now on the renderer draws from the copy, while SharedMesh still gives the mesh it was
    // made from.
    EXPECT_EQ(a->Mesh(), &own->Data());
    EXPECT_EQ(a->SharedMesh(), shared);
    EXPECT_NE(own->Data().id, shared->id) << "its own instanced group and GPU buffers";
    EXPECT_EQ(MeshLibrary::Global().ById(own->Data().id), &own->Data());

    std::vector<Vector2> uvs(own->VertexCount(), Vector2(0.25f, 0.75f));
    // Read after the copy is made, so that only the writes below are counted.
    const uint32_t version = own->Data().version, indexVersion = own->Data().indexVersion;
    ASSERT_TRUE(own->SetUVs(uvs));
    ASSERT_TRUE(own->SetUVs(uvs));
    EXPECT_EQ(own->Data().version, version + 2) << "every write counts, even an equal one";
    EXPECT_EQ(own->Data().indexVersion, indexVersion) << "the indices did not change";
    EXPECT_EQ(own->Data().uvs, uvs);
    EXPECT_EQ(shared->uvs, before) << "the shared mesh is untouched";
    EXPECT_EQ(b->Mesh(), shared);

    std::vector<Vector3> moved = shared->positions;
    for (Vector3& p : moved)
        p *= 2.0f;
    ASSERT_TRUE(own->SetPositions(moved));
    // The caller passes positions only; SetPositions works out the bounds itself.
    EXPECT_EQ(own->Data().boundsMax, shared->boundsMax * 2.0f) << "bounds follow the positions";
    // The first six indices are two whole triangles within the vertex range, so the write is
    // accepted.
    std::vector<uint32_t> indices(shared->indices.begin(), shared->indices.begin() + 6);
    ASSERT_TRUE(own->SetIndices(indices));
    EXPECT_EQ(own->Data().indexVersion, indexVersion + 1);

    // A copy of the object gets a copy of the copy, under an id of its own.
    GameObject* c = engine.GetScene().Instantiate(a->GetGameObject());
    auto* rc = c->GetComponent<MeshRenderer>();
    ASSERT_TRUE(rc->HasOwnMesh());
    EXPECT_NE(rc->Mesh(), a->Mesh());
    EXPECT_NE(rc->Mesh()->id, own->Data().id);
    // These are the rewritten coordinates, so the new copy was made from the changed copy and not
    // from the shared box.
    EXPECT_EQ(rc->Mesh()->uvs, uvs);

    // Naming another mesh drops the copy; a handle on it reads null.
    std::weak_ptr<MeshCopy> handle = a->OwnMesh();
    // The renderer holds the only owning reference, so the copy is freed here and `own` must not
    // be used after this line.
    a->SetMesh("sphere");
    EXPECT_FALSE(a->HasOwnMesh());
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(a->Mesh(), MeshLibrary::Global().Find("sphere"));
    engine.Shutdown();
}

TEST(MeshCopyTest, WritesThatDontFitAreToldAndChangeNothing) {
    EngineContext::Scope scope;
    Engine engine;
    MeshCopy* own = Renderer(engine)->MutableMesh();
    const size_t n = own->VertexCount();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the mesh and its
        // vertex count come in as arguments.
        bool (*write)(MeshCopy&, size_t n);
        const char* error;
    } cases[] = {
        {"short uvs", [](MeshCopy& m, size_t k) { return m.SetUVs(std::vector<Vector2>(k - 1)); },
         "uvs: expected one per vertex (24), got 23"},
        {"long normals",
         [](MeshCopy& m, size_t k) { return m.SetNormals(std::vector<Vector3>(k + 1)); },
         "normals: expected one per vertex (24), got 25"},
        {"no positions", [](MeshCopy& m, size_t) { return m.SetPositions({}); },
         "positions: expected one per vertex (24), got 0"},
        {"part of a triangle",
         [](MeshCopy& m, size_t) {
             // Two indices are not a multiple of three.
             return m.SetIndices(std::vector<uint32_t>{0, 1});
         },
         "indices must be whole triangles"},
        {"an index past the end",
         [](MeshCopy& m, size_t k) {
             // Three indices pass the whole-triangle check, so this one reaches the range check:
             // with 24 vertices the value 24 is one too many.
             return m.SetIndices(std::vector<uint32_t>{0, 1, static_cast<uint32_t>(k)});
         },
         "indices[2] = 24 is past the last position (23)"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        // A full copy of the data, to show that a refused write leaves neither a changed version
        // nor half-written contents.
        const MeshData before = own->Data();
        EXPECT_FALSE(c.write(*own, n)) << c.name;
        EXPECT_TRUE(log.Contains("Mesh copy of 'box'")) << c.name;
        EXPECT_TRUE(log.Contains(c.error)) << c.name;
        EXPECT_EQ(own->Data().version, before.version) << c.name;
        EXPECT_EQ(own->Data().uvs, before.uvs) << c.name;
        EXPECT_EQ(own->Data().indices, before.indices) << c.name;
    }
    engine.Shutdown();
}

// Records the ids handed back, as a backend keeping buffers by id does.
class ReleaseLog final : public MeshLibrary::Listener {
  public:
    ReleaseLog() { MeshLibrary::Global().AddListener(this); }
    // The library is global and outlives this object, so the listener must be removed before its
    // address goes stale.
    ~ReleaseLog() { MeshLibrary::Global().RemoveListener(this); }
    void OnMeshReleased(uint32_t id) override { released.push_back(id); }
    std::vector<uint32_t> released;
};

TEST(MeshCopyTest, ADestroyedOwnerHandsItsIdBackAndTheIdIsReused) {
    EngineContext::Scope scope;
    Engine engine;
    ReleaseLog log;
    // Counts are compared with this starting value because the library is shared by the whole
    // process.
    const size_t live = MeshLibrary::Global().LiveCopies();
    std::vector<uint32_t> ids;
    for (int session = 0; session < 3; ++session) {
        std::vector<GameObject*> objects;
        std::vector<uint32_t> round;
        for (int i = 0; i < 50; ++i) {
            MeshRenderer* r = Renderer(engine);
            // Asking for the mutable mesh is what makes the copy and takes an id; a renderer that
            // only names a mesh has none of its own.
            round.push_back(r->MutableMesh()->Data().id);
            objects.push_back(&r->GetGameObject());
        }
        EXPECT_EQ(MeshLibrary::Global().LiveCopies(), live + 50);
        for (GameObject* go : objects)
            engine.GetScene().Destroy(go);
        engine.Frame();  // destruction is deferred to the end of the frame
        EXPECT_EQ(MeshLibrary::Global().LiveCopies(), live) << "session " << session;
        // Looked up before the next session makes new copies, which would take these ids again.
        for (uint32_t id : round)
            EXPECT_EQ(MeshLibrary::Global().ById(id), nullptr);
        // Ids may be handed out again in another order, so the sorted sets are compared.
        std::sort(round.begin(), round.end());
        if (session == 0) ids = round;
        EXPECT_EQ(round, ids) << "ids are reused, so a backend's tables stay the size of a level";
    }
    // Three sessions of 50 copies give 150 releases, one for each copy. This is read before
    // Shutdown, so it counts only the destroyed objects.
    EXPECT_EQ(log.released.size(), 150u);
    engine.Shutdown();
}

}  // namespace
