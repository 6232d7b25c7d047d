// The texture scroller that rewrites its object's mesh: it pans a copy of
// its own (the shared mesh stays as authored), tiles once, follows game
// time, gives its copy back with its object, and shrugs off bad fields with
// an error line that names the object.

#include "feedback/tweens/uv_panner.h"

#include <cmath>
#include <limits>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tests/feedback/feedback_fixture.h"

using namespace feedbacktest;
using engine::Vector2;

namespace {

// Runs a panner beside a quad renderer and compares the mesh coordinates with the authored quad
// after known amounts of game time. The expected value is the authored coordinate times the tiling
// plus an offset that the test adds up itself, frame by frame. The shared quad in the mesh library
// is the reference throughout, so the tests depend on the panner writing to a copy. The second
// test spoils one field at a time before the first frame and checks the error line and what still
// works.
class UVPannerTest : public FeedbackFixture {
  protected:
    // A belt: a quad drawn by a renderer, with a panner beside it.
    QuillfenSDK::UVPanner* Belt(const char* name = "Belt") {
        // The fields are set after the component is made but before a frame has run, so the panner
        // first works with these values.
        auto* panner = Make<QuillfenSDK::UVPanner>(name);
        auto* r = panner->GetGameObject().AddComponent<engine::MeshRenderer>();
        r->SetMesh("quad");
        panner->AnimationSpeed = 2;
        panner->UVPanDirection = {1, 0.5f};
        panner->UVScale = {3, 2};
        return panner;
    }
    static engine::MeshRenderer* RendererOf(QuillfenSDK::UVPanner* p) {
        return p->GetComponent<engine::MeshRenderer>();
    }
    // Every coordinate is the authored one tiled by `scale` and moved by `offset`.
    static void ExpectUVs(const engine::MeshData& mesh, const engine::MeshData& authored,
                          Vector2 scale, Vector2 offset, const char* when) {
        // Checked first because the loop indexes both lists by the size of one.
        ASSERT_EQ(mesh.uvs.size(), authored.uvs.size()) << when;
        for (size_t i = 0; i < mesh.uvs.size(); ++i) {
            EXPECT_NEAR(mesh.uvs[i].x, authored.uvs[i].x * scale.x + offset.x, 1e-4f) << when;
            EXPECT_NEAR(mesh.uvs[i].y, authored.uvs[i].y * scale.y + offset.y, 1e-4f) << when;
        }
    }
};

TEST_F(UVPannerTest, PansItsOwnCopyByGameTimeAndTilesOnce) {
    QuillfenSDK::UVPanner* belt = Belt();
    auto* neighbour = Make<engine::MeshRenderer>("Neighbour");
    neighbour->SetMesh("quad");
    const engine::MeshData& authored = *neighbour->Mesh();
    // Taken by value, since the reference above would show any damage to the shared mesh on both
    // sides of the later comparison.
    const std::vector<Vector2> untouched = authored.uvs;

    // Each step: frames at a time scale, and how far the belt moved by then.
    struct Step {
        float timeScale;
        // Normal speed, quarter speed, stopped, then one normal frame to show that panning resumes
        // from where it stood.
        int frames;
    } steps[] = {{1, 30}, {0.25f, 20}, {0, 15}, {1, 1}};
    Vector2 offset(0, 0);
    for (const Step& s : steps) {
        engine::Time::SetTimeScale(s.timeScale);
        // Before the first step the renderer may still draw the shared mesh, so there is no
        // version of its own to read. The value matters in the stopped step, by which time the
        // copy exists.
        uint32_t version = RendererOf(belt)->HasOwnMesh() ? RendererOf(belt)->Mesh()->version : 0;
        for (int i = 0; i < s.frames; ++i) {
            engine.Frame();
            // Added after the frame so that DeltaTime is the one the panner has just used. With
            // speed 2 and direction (1, 0.5) the belt moves 2 units in x and 1 in y per second of
            // game time.
            offset += Vector2(1, 0.5f) * 2.0f * engine::Time::DeltaTime();
        }
        const engine::MeshData& mesh = *RendererOf(belt)->Mesh();
        ASSERT_NE(&mesh, &authored) << "panned through a copy of its own";
        ExpectUVs(mesh, authored, {3, 2}, offset, "after a step");
        if (s.timeScale == 0) {
            EXPECT_EQ(mesh.version, version) << "stopped time writes nothing, uploads nothing";
        }
    }
    // The steps are worth 30 + 5 + 0 + 1 = 36 full frames, or 0.6 s, so x has moved by 1.2. This
    // guards against a sum that agrees with the panner merely because both stood still.
    EXPECT_NEAR(offset.x, 2 * (30 + 20 * 0.25f + 1) / 60.0f, 1e-3f) << "the fixture runs at 60/s";
    EXPECT_EQ(authored.uvs, untouched) << "the shared mesh is as authored";
    EXPECT_EQ(neighbour->Mesh(), &authored);

    // A copy of the running belt tiles from the authored mesh, not again on
    // top of the panned copy it inherits.
    engine::Time::SetTimeScale(0);
    engine::GameObject* copy = engine.GetScene().Instantiate(belt->GetGameObject());
    engine.Frame();
    // Tiling the inherited mesh again would give 9 by 4 instead of 3 by 2, and the old belt's 1.2
    // offset would show as well.
    ExpectUVs(*copy->GetComponent<engine::MeshRenderer>()->Mesh(), authored, {3, 2}, {0, 0},
              "the copy");

    // The copies go with their objects.
    const size_t live = engine::MeshLibrary::Global().LiveCopies();
    engine.GetScene().Destroy(copy);
    engine.GetScene().Destroy(&belt->GetGameObject());
    engine.Frame();
    // The belt and its duplicate each owned one copy. The neighbour draws the shared mesh and does
    // not count.
    EXPECT_EQ(engine::MeshLibrary::Global().LiveCopies(), live - 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(UVPannerTest, BadFieldsAreToldWithTheObjectAndIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*spoil)(QuillfenSDK::UVPanner&, float nan, float inf);
        const char* error;
        // Whether the mesh is still tiled 3 by 2, and whether it still moves. A bad speed or
        // direction stops the movement but not the tiling, and a bad scale does the reverse.
        bool tiles, pans;
    } cases[] = {
        {"NaN speed", [](auto& p, float n, float) { p.AnimationSpeed = n; },
         "UVPanner on 'NaN speed': AnimationSpeed nan is not finite; it stands still", true, false},
        {"endless direction",
         [](auto& p, float, float i) {
             p.UVPanDirection = {i, 0};
         },
         "UVPanner on 'endless direction': UVPanDirection (inf, 0) is not finite", true, false},
        {"NaN scale",
         [](auto& p, float n, float) {
             p.UVScale = {1, n};
         },
         "UVPanner on 'NaN scale': UVScale (1, nan) is not finite; the mesh keeps its tiling",
         false, true},
        {"no renderer",
         [](auto& p, float, float) {
             p.GetScene().DestroyImmediate(p.template GetComponent<engine::MeshRenderer>());
         },
         "UVPanner on 'no renderer': MeshFilter is not set and the object has no MeshRenderer; "
         "nothing pans",
         false, false},
        {"renderer gone",
         [](auto& p, float, float) {
             auto* other =
                 p.GetScene().CreateObject("Other")->template AddComponent<engine::MeshRenderer>();
             p.MeshFilter = other;
             // Destroyed after it was assigned, so the field is set but its target is gone. This
             // must give a different message from a field that was never set.
             p.GetScene().DestroyImmediate(&other->GetGameObject());
         },
         "UVPanner on 'renderer gone': MeshFilter names a renderer that is gone; nothing pans",
         false, false},
    };
    const engine::MeshData& authored = *engine::MeshLibrary::Global().Find("quad");
    for (const Case& c : cases) {
        engine::LogCapture log;
        QuillfenSDK::UVPanner* belt = Belt(c.name);
        c.spoil(*belt, nan, inf);
        // Several frames, so that an error repeated per frame would raise the count below above
        // one.
        Frames(3);
        EXPECT_TRUE(log.Contains(c.error)) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name << ": told once";
        engine::MeshRenderer* r = RendererOf(belt);
        // The case that removed the renderer has no mesh to look at. In the last case the belt's
        // own renderer is still there and must be untouched, because the panner does not fall back
        // to it.
        if (!r) continue;
        const engine::MeshData& mesh = *r->Mesh();
        for (size_t i = 0; i < mesh.uvs.size(); ++i) {
            ASSERT_TRUE(std::isfinite(mesh.uvs[i].x) && std::isfinite(mesh.uvs[i].y)) << c.name;
        }
        // Takes the expected tiling out of the first vertex and leaves the offset. With tiling
        // refused the factor is 1, so a mesh that pans untiled still shows its movement.
        Vector2 moved = mesh.uvs[0] - authored.uvs[0] * (c.tiles ? Vector2(3, 2) : Vector2(1, 1));
        EXPECT_EQ(moved != Vector2(0, 0), c.pans) << c.name;
    }
}

}  // namespace
