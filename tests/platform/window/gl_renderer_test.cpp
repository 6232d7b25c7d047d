// The GL renderer offscreen: grouping into instanced draws, the fallbacks
// for bad materials, the effect pass and the screen-space draw list, and
// objects' own mesh copies (drawn as written, uploaded again only when
// changed, freed with their owners).

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_state.h"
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

// Drives a real GL renderer in a 128x128 offscreen window and judges it by the pixels it leaves
// and by its own counters of draws, uploads, skips and state changes. Tests fill the scene with
// materials and meshes through the fixture's helpers, run the engine for a frame, then read the
// finished image back. The fixture shares one camera, one settings object and one pixel buffer
// within a test. A temporary folder stands in as the root of the global asset database, so files
// written there are found by relative path. The window comes before the renderer and outlives it,
// since it provides the GL context.
class GlRendererTest : public ::testing::Test {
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
        // The asset database is global and outlasts the test, so the old root is kept here for
        // TearDown to put back; later tests would otherwise look for assets in this test's folder.
        previousRoot = AssetDatabase::Global().Root();
        AssetDatabase::Global().SetRoot(dir.Path());

        GameObject* cam = engine->GetScene().CreateObject("Camera");
        // Ten units back from the origin, with boxes at z 0 in view. The pixel arithmetic in the
        // tests below relies on this distance.
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetClearColor(Color(0, 0, 0, 1));
        GameObject* settings = engine->GetScene().CreateObject("Settings");
        renderSettings = settings->AddComponent<RenderSettings>();
        // Fog would blend into the unlit colours, and the tests compare those with exact values.
        renderSettings->m_Fog = false;
    }
    // The order matters: the renderer was built on a reference to the engine and owns GL objects,
    // so it goes before the engine, and the window with its context goes last.
    void TearDown() override {
        engine->Shutdown();
        renderer.reset();
        engine.reset();
        window.reset();
        AssetDatabase::Global().SetRoot(previousRoot);
    }

    // Makes a new material on each call. Two calls with the same colour give two materials, so a
    // test that wants boxes in one group must pass the same pointer to them.
    std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = std::make_shared<Material>();
        m->SetShader("unlit");
        m->SetMainColor(c);
        return m;
    }
    // Adds an object drawing a named mesh. The material is shared with the caller, not copied, so
    // changing it later changes what this box looks like in the next frame.
    MeshRenderer* Box(const Vector3& at, std::shared_ptr<Material> material,
                      const char* mesh = "box") {
        GameObject* go = engine->GetScene().CreateObject("Box");
        go->GetTransform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(AssetRef<Material>(std::move(material)));
        return r;
    }
    // Reads back the whole image and returns the four bytes of one pixel, rows counted from the
    // top: (64, 64) starts at byte (64 * 128 + 64) * 4 = 33024. The pointer leads into the shared
    // buffer, which the next call overwrites, so use it before calling again. Draw a frame first;
    // this only reads.
    const uint8_t* Pixel(int x, int yFromTop) {
        renderer->ReadPixels(pixels);
        return pixels.data() + (static_cast<size_t>(yFromTop) * 128 + static_cast<size_t>(x)) * 4;
    }

    testsupport::TempDir dir;
    std::filesystem::path previousRoot;
    // Declared before the engine so that it is set up first and still there while the engine is
    // destroyed.
    EngineContext::Scope scope;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<gl::GlRenderer> renderer;
    // Owned by the scene, as is the settings component below; neither pointer may be used once the
    // engine is gone.
    Camera* camera = nullptr;
    RenderSettings* renderSettings = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, CopiesOfOneMeshAndMaterialAreOneDraw) {
    auto red = Unlit(Color(1, 0, 0, 1));
    for (int i = 0; i < 50; ++i)
        Box({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2, 0}, red);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().meshes, 50);
    EXPECT_EQ(renderer->LastFrame().groups, 1);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1) << "no light: no shadow pass";
    // The middle row of boxes lies at y 0 with centres at x -0.5 and 0.5, so two of them meet at
    // the centre and leave no gap there.
    EXPECT_TRUE(Near(Pixel(64, 64), 1, 0, 0)) << Describe(Pixel(64, 64));

    // Another material, or an own copy, is another group; other meshes too.
    auto blue = Unlit(Color(0, 0, 1, 1));
    for (int i = 0; i < 5; ++i)
        Box({0, 4, static_cast<float>(i)}, blue, "sphere");
    // MutableMaterial gives this box a material of its own before the colour changes; the fifty
    // red boxes keep theirs. That makes three groups: red boxes, blue spheres and one green box.
    Box({0, -4, 0}, red)->MutableMaterial()->SetMainColor(Color(0, 1, 0, 1));
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().groups, 3);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3);
}

TEST_F(GlRendererTest, BadMaterialsAreToldOnceAndDrawMagenta) {
    testsupport::WriteFile(dir.Path() / "shaders/broken.glsl", "void main() { o_Color = nope; }");
    testsupport::WriteFile(dir.Path() / "shaders/half.glsl",
                           "void main() { o_Color = vec4(0.5, 0.5, 0.0, 1.0); }");
    struct Case {
        const char* name;
        const char* shader;
        const char* texture;
        const char* error;  // null: no error
        Color seen;
    } cases[] = {
        {"missing texture", "unlit", "textures/missing.png", "Texture 'textures/missing.png'",
         Color(1, 0, 1)},
        {"broken shader file", "shaders/broken.glsl", "",
         "Shader 'shaders/broken.glsl' (material '')", Color(1, 0, 1)},
        {"unknown shader", "wobbly", "", "Shader 'wobbly' (material '')", Color(1, 0, 1)},
        {"missing shader file", "shaders/none.glsl", "", "Shader 'shaders/none.glsl'",
         Color(1, 0, 1)},
        {"working shader file", "shaders/half.glsl", "", nullptr, Color(0.5f, 0.5f, 0)},
    };
    for (const Case& c : cases) {
        auto m = Unlit(Color(1, 1, 1, 1));
        m->SetShader(c.shader);
        m->SetTexturePath(c.texture);
        MeshRenderer* r = Box({0, 0, 0}, m);
        // Starts a fresh capture for each case, so the count below holds only errors from this
        // case's frame.
        LogCapture log;
        engine->Frame();
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.name;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.name << ": " << errors[0];
        } else {
            // The streamed message is evaluated only when the expectation fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        }
        EXPECT_TRUE(Near(Pixel(64, 64), c.seen.r, c.seen.g, c.seen.b, 2))
            << c.name << " " << Describe(Pixel(64, 64));
        log.Clear();
        engine->Frame();
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "told once: " << c.name;
        // The next case puts its box in the same place; this one must be out of the way or the
        // centre pixel could show the wrong material.
        r->GetGameObject().SetActive(false);
    }
}

TEST_F(GlRendererTest, EffectPassAndScreenInterface) {
    Box({0, 0, 0}, Unlit(Color(1, 0, 0, 1)));
    auto grey = std::make_shared<Material>();
    grey->SetShader("greyscale");
    camera->SetEffectMaterial(AssetRef<Material>(grey));
    camera->SetEffectEnabled(true);
    engine->Frame();
    const uint8_t* p = Pixel(64, 64);
    // Pure red has only the red weight of the luminance, 0.299, and the grey result repeats it in
    // all three channels.
    EXPECT_TRUE(Near(p, 0.299f, 0.299f, 0.299f, 2)) << "greyscale red: " << Describe(p);
    // The effect's uniforms come from the material's properties by name.
    grey->SetFloat("_Amount", 0.5f);
    engine->Frame();
    p = Pixel(64, 64);
    // Half way between red and its grey: red is (1 + 0.299) / 2 = 0.65, green and blue are 0.299 /
    // 2 = 0.15. The camera holds the same material, so the new amount needs no second
    // SetEffectMaterial.
    EXPECT_TRUE(Near(p, 0.65f, 0.15f, 0.15f, 3)) << "half grey red: " << Describe(p);
    camera->SetEffectEnabled(false);

    // A blue screen quad over the left half, over the effect-free frame.
    engine->AddHook(
        FramePhase::Render,
        [this] {
            // The hook stays registered and queues the quad again in any later frame.
            DrawKey k;
            k.space = DrawSpace::ScreenInterface;
            renderer->Draws().Begin(k);
            renderer->Draws().Quad({0, 0, 0}, {64, 0, 0}, {64, 128, 0}, {0, 128, 0}, {0, 0}, {1, 1},
                                   PackColor(Color(0, 0, 1, 1)));
        },
        -1);
    engine->Frame();
    EXPECT_TRUE(Near(Pixel(10, 120), 0, 0, 1)) << "bottom-left " << Describe(Pixel(10, 120));
    EXPECT_TRUE(Near(Pixel(10, 10), 0, 0, 1)) << "top-left " << Describe(Pixel(10, 10));
    EXPECT_TRUE(Near(Pixel(120, 10), 0, 0, 0)) << "right of it " << Describe(Pixel(120, 10));
    // The box reaches almost 6 pixels from the centre and the quad ends at x 64, so a strip of red
    // remains from there to about x 69. The second probe allows for the edge falling on either
    // side of pixel 64.
    EXPECT_TRUE(Near(Pixel(64, 64), 1, 0, 0) || Near(Pixel(66, 66), 1, 0, 0)) << "box";
}

TEST_F(GlRendererTest, ARewrittenMeshCopyIsDrawnAsWrittenAndGoesWithItsOwner) {
    // Red on the left half of the texture, green on the right.
    const uint8_t texels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // Four texels in one row, 16 bytes: two red, then two green.
    ASSERT_TRUE(stbi_write_png((dir.Path() / "split.png").string().c_str(), 4, 1, 4, texels, 16));
    auto split = Unlit(Color(1, 1, 1, 1));
    split->SetTexturePath("split.png");
    auto quad = [&](float x) {
        MeshRenderer* r = Box({x, 0, 0}, split, "quad");
        r->GetTransform().SetLocalScale(Vector3(5));
        return r;
    };
    // The colour a quarter of the way across a quad at x, from its left or right.
    auto quarter = [&](float x, bool left) {
        // The quad is 5 wide, so a quarter of the way in is 1.25 from its centre. For the quad at
        // 3 that is 1.75 and 4.25, which land on columns 64 + 19 = 83 and 64 + 47 = 111.
        float at = x + (left ? -1.25f : 1.25f);
        return Describe(Pixel(64 + static_cast<int>(at * 128 / 11.55f), 64));  // 60° from 10 away
    };
    // Only this quad gets a copy to write to; the one at 3 goes on using the library's mesh.
    MeshCopy* own = quad(-3)->MutableMesh();
    MeshRenderer* shared = quad(3);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().uploads, 2) << "the shared quad and the copy";
    EXPECT_EQ(renderer->LastFrame().groups, 2) << "the copy draws in a group of its own";
    // The colours are taken from the untouched quad rather than written down as red and green, so
    // the checks below hold whichever way the texture faces.
    const std::string left = quarter(3, true), right = quarter(3, false);
    ASSERT_NE(left, right) << "the texture shows both halves";
    EXPECT_EQ(quarter(-3, true), left);

    // Half a texture along: the copy's halves swap, the shared quad's stay.
    std::vector<Vector2> uvs = own->Data().uvs;
    for (Vector2& uv : uvs)
        uv.x += 0.5f;
    // Coordinates now run from 0.5 to 1.5 and the texture repeats: a sample at 0.25 moves to 0.75,
    // and one at 0.75 moves to 1.25, which reads as 0.25.
    own->SetUVs(uvs);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().uploads, 1) << "only the rewritten copy";
    EXPECT_EQ(quarter(-3, true), right);
    EXPECT_EQ(quarter(-3, false), left);
    EXPECT_EQ(quarter(3, true), left);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().uploads, 0) << "nothing changed";
    // Rewriting the copy must leave the other renderer on the very same library mesh, not merely
    // an equal one.
    EXPECT_EQ(shared->Mesh(), MeshLibrary::Global().Find("quad"));

    // Objects with copies of their own come and go, round after round: their
    // buffers go with them.
    const size_t baseline = renderer->GpuMeshCount();
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < 40; ++i) {
            MeshRenderer* r = quad(-3);
            // MutableMesh makes the 41st, 42nd and later buffers necessary even though the
            // contents are equal; copies are not merged. The same shifted coordinates keep the
            // picture at x -3 unchanged.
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
    EXPECT_EQ(quarter(-3, true), right) << "the first copy still draws as written";
}

TEST_F(GlRendererTest, APassAppliedAgainChangesNoState) {
    // A tracker separate from the renderer's own, so its count covers only the calls made here.
    gl::GlState state;
    gl::PassState shadow;
    shadow.viewport = {0, 0, 64, 64};
    shadow.depthTest = shadow.depthWrite = shadow.polygonOffset = true;
    gl::PassState screen;
    screen.viewport = {0, 0, 128, 128};
    screen.blend = gl::Blend::Alpha;
    screen.scissor = true;
    screen.scissorBox = {0, 0, 32, 32};
    for (const gl::PassState& pass : {shadow, screen}) {
        state.Apply(pass);
        const uint64_t once = state.Changes();
        state.Apply(pass);
        state.BindTexture(1, 0);
        state.BindTexture(1, 0);
        // The repeated Apply adds nothing and the second binding adds nothing. The first binding
        // counts even though it binds 0, because a new or reset tracker assumes nothing about the
        // unit.
        EXPECT_EQ(state.Changes(), once + 1) << "only the first texture binding";
        state.Reset();
        state.Apply(pass);
        // Reset forgets the known state but not the count, which goes on rising.
        EXPECT_GT(state.Changes(), once + 1) << "after a reset, everything is sent again";
        state.Apply(pass);
    }
    // From the screen pass to the shadow pass: viewport, depth test and
    // write, offset, scissor and blend; the framebuffer stays.
    const uint64_t before = state.Changes();
    // Relies on the loop above ending with the screen pass; the six differences are counted from
    // there.
    state.Apply(shadow);
    EXPECT_EQ(state.Changes(), before + 6);

    // A steady frame sets the same state as the last one, no more.
    Box({0, 0, 0}, Unlit(Color(1, 0, 0, 1)));
    engine->Frame();
    const uint64_t first = renderer->State().Changes();
    engine->Frame();
    const uint64_t second = renderer->State().Changes() - first;
    engine->Frame();
    // The first frame may include set-up, so the second and third are compared. With totals of 40,
    // 55 and 70, second is 15 and the last frame adds 70 - 40 - 15 = 15.
    EXPECT_EQ(renderer->State().Changes() - first - second, second);
}

TEST_F(GlRendererTest, ADestroyedTextureIdNamesNothingEvenWhenItsSlotIsReused) {
    const uint8_t red[4] = {255, 0, 0, 255};
    ASSERT_TRUE(stbi_write_png((dir.Path() / "red.png").string().c_str(), 1, 1, 4, red, 4));
    gl::GlTextureStore& store = static_cast<gl::GlTextureStore&>(renderer->Textures());
    const TextureId loaded = store.Load("red.png");
    ASSERT_TRUE(loaded);
    const GLuint handle = store.Handle(loaded);
    store.Destroy(loaded);
    // Made right after the destruction, when the freed slot can be taken again. Its size of 2
    // tells it apart from the 1x1 file, and no texels are given since only the size is read.
    const TextureId made = store.Create(2, 2, TextureFormat::RGBA8, nullptr);
    EXPECT_NE(made, loaded);
    EXPECT_EQ(store.Info(loaded).width, 0);
    EXPECT_EQ(store.Handle(loaded), store.White()) << "a stale id draws as no texture";
    EXPECT_EQ(store.Info(made).width, 2);
    const TextureId reloaded = store.Load("red.png");
    // Loading the path again must make a live texture. A cache that still held the old id would
    // return one that draws as plain white.
    EXPECT_NE(reloaded, loaded) << "the path cache forgot the dead id";
    EXPECT_NE(store.Handle(reloaded), store.White());
    (void)handle;
}

TEST_F(GlRendererTest, WhatWouldDrawNothingIsLeftOut) {
    auto clear = Unlit(Color(1, 0, 0, 0));
    for (int i = 0; i < 3; ++i)
        Box({static_cast<float>(i), 0, 0}, clear);
    engine->AddHook(
        FramePhase::Render,
        [this] {
            DrawKey k;
            k.space = DrawSpace::ScreenInterface;
            DrawList& list = renderer->Draws();
            list.Begin(k);
            // A faded-out full-screen panel, then a visible corner.
            list.Quad({0, 0, 0}, {128, 0, 0}, {128, 128, 0}, {0, 128, 0}, {0, 0}, {1, 1},
                      PackColor(Color(1, 1, 1, 0)));
            // The first triangle has one transparent corner and two visible ones, so it must be
            // kept. The fourth vertex lies outside the window and is used only by the second
            // triangle.
            const DrawVertex v[4] = {{{0, 0, 0}, {0, 0}, PackColor(Color(0, 1, 0, 1))},
                                     {{16, 0, 0}, {1, 0}, PackColor(Color(0, 1, 0, 1))},
                                     {{16, 16, 0}, {1, 1}, PackColor(Color(0, 1, 0, 0))},
                                     {{200, 200, 0}, {0, 1}, 0}};
            // The second triangle names vertex 2 twice, so it has no area, and its corners are all
            // transparent.
            const uint32_t idx[6] = {0, 1, 2, 2, 3, 2};
            list.Triangles(v, 4, idx, 6);
        },
        -1);
    engine->Frame();
    EXPECT_EQ(renderer->LastFrame().meshes, 0);
    // Meshes count one apiece, while the draw list counts triangles, so the faded quad adds two.
    EXPECT_EQ(renderer->LastFrame().skipped, 3 + 2 + 1) << "three meshes, a quad, a triangle";
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrame().triangles, 1);
    EXPECT_TRUE(Near(Pixel(64, 64), 0, 0, 0)) << Describe(Pixel(64, 64));
    // Screen y runs up from the bottom, so row 126 is at about y 1.5, inside the triangle. Alpha
    // falls towards the transparent corner and is about 1 - 1.5 / 16 = 0.91 here, hence the wide
    // tolerance.
    EXPECT_TRUE(Near(Pixel(12, 126), 0, 1, 0, 40)) << Describe(Pixel(12, 126));
}

TEST_F(GlRendererTest, TheSceneMayBeDrawnSmallerThanTheWindowAndBadLimitsAreTold) {
    Box({0, 0, 0}, Unlit(Color(1, 0, 0, 1)));
    struct Case {
        int maxSceneHeight, shadowMapSize;
        int sceneHeight;   // drawn at
        const char* told;  // null: no error
    } cases[] = {
        {0, 0, 128, nullptr},
        {96, 512, 96, nullptr},
        {64, 0, 64, nullptr},
        {500, 0, 128, nullptr},  // no more than the window
        {10, 0, 128, "maxSceneHeight 10"},
        {0, 100000, 128, "shadowMapSize 100000"},
    };
    for (const Case& c : cases) {
        // Both limits are set for each case, so nothing carries over from the case before.
        renderSettings->m_MaxSceneHeight = c.maxSceneHeight;
        renderSettings->m_ShadowMapSize = c.shadowMapSize;
        LogCapture log;
        engine->Frame();
        // A refused limit falls back to the full 128, as does 0 or a limit above the window's
        // height.
        EXPECT_EQ(renderer->SceneHeight(), c.sceneHeight) << c.maxSceneHeight;
        EXPECT_EQ(renderer->SceneWidth(), c.sceneHeight) << "square window, square scene";
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        if (c.told) {
            ASSERT_EQ(errors.size(), 1u) << c.told;
            EXPECT_NE(errors[0].find(c.told), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        // Stretched to the window either way: the box in the middle, the
        // clear colour in the corner.
        EXPECT_TRUE(Near(Pixel(64, 64), 1, 0, 0)) << c.maxSceneHeight << Describe(Pixel(64, 64));
        EXPECT_TRUE(Near(Pixel(2, 2), 0, 0, 0)) << c.maxSceneHeight << Describe(Pixel(2, 2));
    }
}

TEST_F(GlRendererTest, OutsideThePartOfTheWindowTheCameraDrawsTheBackgroundShows) {
    camera->SetClearColor(Color(0, 0, 1, 1));
    // The rectangle is x, y, width and height as parts of the window. A width of 0.5 ends at
    // column 64, so column 10 is inside it and column 120 outside.
    for (const Vector4& rect : {Vector4(0, 0, 1, 1), Vector4(0, 0, 0.5f, 1)}) {
        camera->m_ViewportRect = rect;
        engine->Frame();
        EXPECT_TRUE(Near(Pixel(10, 64), 0, 0, 1))
            << "the camera's clear " << Describe(Pixel(10, 64));
        if (rect.z < 1)
            EXPECT_TRUE(Near(Pixel(120, 64), 0.08f, 0.08f, 0.1f, 3))
                << "the background " << Describe(Pixel(120, 64));
        else
            EXPECT_TRUE(Near(Pixel(120, 64), 0, 0, 1)) << Describe(Pixel(120, 64));
    }
}

}  // namespace
