// Own mesh copies in the GL backend (offscreen): a rewritten copy is drawn
// with its new coordinates while the shared mesh beside it keeps its own,
// only a mesh that changed goes up again, and a copy's buffers go with
// their owner, however many objects come and go.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/window/window.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

using namespace engine;
using windowtest::Describe;
using windowtest::Near;

class GlMeshCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        windowtest::UseOffscreenVideo();
        WindowOptions o;
        o.width = o.height = 128;
        std::string error;
        window = Window::Open(o, error);
        ASSERT_TRUE(window) << error;
        gl::GlRenderer::Options ro;
        ro.es = window->IsEs();
        renderer = std::make_unique<gl::GlRenderer>(*engine, 128, 128, ro);
        previousRoot = AssetDatabase::Global().Root();
        AssetDatabase::Global().SetRoot(dir.Path());
        GameObject* cam = engine->GetScene().CreateObject("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetClearColor(Color(0, 0, 0, 1));
        engine->GetScene().CreateObject("Settings")->AddComponent<RenderSettings>()->m_Fog = false;
    }
    void TearDown() override {
        engine->Shutdown();
        renderer.reset();
        engine.reset();
        window.reset();
        AssetDatabase::Global().SetRoot(previousRoot);
    }
    MeshRenderer* Quad(float x, const std::shared_ptr<Material>& material) {
        GameObject* go = engine->GetScene().CreateObject("Quad");
        go->GetTransform().SetPosition({x, 0, 0});
        go->GetTransform().SetLocalScale(Vector3(5));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh("quad");
        r->SetSharedMaterial(AssetRef<Material>(material));
        return r;
    }
    // The colour a quarter of the way across a quad at x, from its left or right.
    std::string Quarter(float x, bool left) {
        renderer->ReadPixels(pixels);
        float at = x + (left ? -1.25f : 1.25f);
        int column = 64 + static_cast<int>(at * 128 / 11.55f);  // 60 degrees seen from 10 away
        return Describe(pixels.data() + (64 * 128 + static_cast<size_t>(column)) * 4);
    }

    testsupport::TempDir dir;
    std::filesystem::path previousRoot;
    EngineContext::Scope scope;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<gl::GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(GlMeshCopyTest, ARewrittenCopyIsDrawnAsWrittenAndGoesWithItsOwner) {
    // Red on the left half of the texture, green on the right.
    const uint8_t texels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(stbi_write_png((dir.Path() / "split.png").string().c_str(), 4, 1, 4, texels, 16));
    auto split = std::make_shared<Material>();
    split->SetShader("unlit");
    split->SetTexturePath("split.png");
    MeshRenderer* panned = Quad(-3, split);
    MeshRenderer* shared = Quad(3, split);
    MeshCopy* own = panned->MutableMesh();
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().uploads, 2) << "the shared quad and the copy";
    EXPECT_EQ(renderer->LastFrame().groups, 2) << "the copy draws in a group of its own";
    const std::string left = Quarter(3, true), right = Quarter(3, false);
    ASSERT_NE(left, right) << "the texture shows both halves";
    EXPECT_EQ(Quarter(-3, true), left);

    // Half a texture along: the copy's halves swap, the shared quad's stay.
    std::vector<Vector2> uvs = own->Data().uvs;
    for (Vector2& uv : uvs)
        uv.x += 0.5f;
    own->SetUVs(uvs);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().uploads, 1) << "only the rewritten copy";
    EXPECT_EQ(Quarter(-3, true), right);
    EXPECT_EQ(Quarter(-3, false), left);
    EXPECT_EQ(Quarter(3, true), left);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().uploads, 0) << "nothing changed";
    EXPECT_EQ(shared->Mesh(), MeshLibrary::Global().Find("quad"));

    // Objects with copies of their own come and go, round after round: their
    // buffers go with them.
    const size_t baseline = renderer->GpuMeshCount();
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < 40; ++i) {
            MeshRenderer* r = Quad(-3, split);
            r->MutableMesh()->SetUVs(uvs);
            objects.push_back(&r->GetGameObject());
        }
        engine->Frame();
        EXPECT_EQ(renderer->GpuMeshCount(), baseline + 40) << "round " << round;
        for (GameObject* go : objects)
            engine->GetScene().Destroy(go);
        engine->Frame();  // gone at the end of this frame
        engine->Frame();  // and their buffers at the start of this one
        EXPECT_EQ(renderer->GpuMeshCount(), baseline) << "round " << round;
    }
    EXPECT_EQ(Quarter(-3, true), right) << "the first copy still draws as written";
}

}  // namespace
