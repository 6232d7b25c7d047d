// Mesh renderers share their material until they ask for their own copy;
// material files carry shader, texture placement and float properties.

#include <gtest/gtest.h>

#include "platform/assets/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/loop/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/test_support.h"

namespace {

using namespace engine;

TEST(MeshRendererTest, SharedMaterialUntilTheOwnCopyAndCopiesGetTheirOwn) {
    EngineContext::Scope scope;
    Engine engine;
    auto shared = std::make_shared<Material>();
    shared->SetMainColor(Color(1, 0, 0, 1));
    GameObject* a = engine.GetScene().CreateObject("A");
    GameObject* b = engine.GetScene().CreateObject("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(AssetRef<Material>(shared));
    rb->SetSharedMaterial(AssetRef<Material>(shared));
    EXPECT_EQ(ra->GetMaterial(), rb->GetMaterial()) << "one instance: one instanced group";

    // A colour scheme recolours the shared material: both follow.
    shared->SetMainColor(Color(0, 1, 0, 1));
    EXPECT_EQ(rb->GetMaterial()->MainColor(), Color(0, 1, 0, 1));

    // B's own copy starts as the shared one and changes alone.
    Material* own = rb->MutableMaterial();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->MainColor(), Color(0, 1, 0, 1));
    own->SetMainColor(Color(0, 0, 1, 1));
    EXPECT_EQ(rb->MutableMaterial(), own) << "made once";
    EXPECT_EQ(ra->GetMaterial()->MainColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(rb->SharedMaterial(), shared.get());

    // A copy of B has a copy of B's own material, not a second handle on it.
    GameObject* c = engine.GetScene().Instantiate(*b);
    auto* rc = c->GetComponent<MeshRenderer>();
    ASSERT_TRUE(rc->HasOwnMaterial());
    EXPECT_NE(rc->GetMaterial(), own);
    EXPECT_EQ(rc->GetMaterial()->MainColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(MeshRenderer::AllEnabled().size(), 3u);
    engine.Shutdown();
    EXPECT_TRUE(MeshRenderer::AllEnabled().empty());
}

TEST(MeshRendererTest, MaterialFileFields) {
    testsupport::TempDir dir;
    AssetDatabase db;
    db.SetRoot(dir.Path());
    testsupport::WriteFile(dir.Path() / "m.json", R"({"type": "Material", "shader": "unlit",
        "mainColor": [0.5, 0.25, 1, 0.5], "texture": "t.png", "textureOffset": [0.5, 0],
        "textureScale": [2, 3], "floats": [{"name": "_Amount", "value": 0.75}]})");
    auto m = db.Load<Material>("m.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Shader(), "unlit");
    EXPECT_EQ(m->MainColor(), Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(m->TexturePath(), "t.png");
    EXPECT_EQ(m->TextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(m->TextureScale(), Vector2(2, 3));
    EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.75f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", -1), -1);
    m->SetFloat("_Amount", 0.1f);
    m->SetFloat("_New", 2);
    EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.1f);
    EXPECT_EQ(m->Floats().size(), 2u);
    EXPECT_TRUE(m->SetColor("_Color", Color(1, 1, 1, 1)));
    EXPECT_FALSE(m->SetColor("_EmissionColor", Color(1, 1, 1, 1)));
    EXPECT_EQ(m->GetColor("_Color"), Color(1, 1, 1, 1));

    // Defaults: the lit shader, white, no texture, no tiling.
    testsupport::WriteFile(dir.Path() / "d.json", R"({"type": "Material"})");
    auto d = db.Load<Material>("d.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Shader(), "lit");
    EXPECT_EQ(d->TextureScale(), Vector2(1, 1));
}

}  // namespace
