// What the effects hand the backend for a known view: one transparent batch
// each, sorted by distance, camera-facing quads and strips, sprite sizes,
// flips and sorting; nothing without a camera; and the authored fields.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cmath>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/render/fx_registration.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/fx_fixture.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

struct DrawTest : fxtest::FxFixture {
    testsupport::TempDir dir;
    AssetDatabase& db = AssetDatabase::Global();

    DrawTest() {
        RegisterFxComponents(ComponentRegistry::Global(), db);
        db.SetRoot(dir.Path());
        // A 20 x 10 image; the sprite takes its right half at 10 pixels a unit.
        std::vector<uint8_t> pixels(20 * 10 * 4, 255);
        std::filesystem::create_directories(dir.Path() / "sprites");
        stbi_write_png((dir.Path() / "sprites/box.png").string().c_str(), 20, 10, 4, pixels.data(),
                       20 * 4);
        testsupport::WriteFile(dir.Path() / "sprites/box.json",
                               R"({"type": "Sprite", "texture": "sprites/box.png",
                                   "rect": [10, 0, 10, 10], "pixelsPerUnit": 10})");
    }

    ParticleSystem* Burst(GameObject* go, int count) {
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->m_RateOverTime = 0;
        ps->m_Shape = ParticleShape::Point;
        ps->m_StartSpeed = 0;
        ps->m_Bursts = {{0, count, 1, 0}};
        go->SetActive(true);
        return ps;
    }
};

TEST_F(DrawTest, EachEffectIsOneTransparentBatchAtItsDistance) {
    GameObject* sparks = Make("Sparks");
    sparks->GetTransform().SetPosition({0, 0, 20});
    Burst(sparks, 5);

    GameObject* laser = Make("Laser");
    auto* line = laser->AddComponent<LineRenderer>();
    const Vector3 points[] = {{-1, 0, 5}, {1, 0, 5}};
    line->SetPositions(points, 2);

    GameObject* hero = Make("Hero");
    auto* trail = hero->AddComponent<TrailRenderer>();
    hero->GetTransform().SetPosition({0, 0, 10});
    engine.Frame();
    hero->GetTransform().SetPosition({0, 2, 10});
    engine.Frame();
    ASSERT_EQ(trail->PointCount(), 2u);

    GameObject* box = Make("Box");
    box->AddComponent<SpriteRenderer>()->m_Sprite = AssetRef<Sprite>("sprites/box.json", &db);
    engine.Frame();

    ASSERT_EQ(batches.size(), 4u);
    struct Expect {
        size_t indices;
        float depth;
    };
    // In the order the effects were enabled: particles (5 quads), the line
    // (2 points), the trail (the 2 recorded points; the object has not moved
    // since), the sprite (1 quad). Depths: to the emitter, the centres of
    // the line and the trail, the sprite.
    const Expect expect[] = {{30, 30}, {6, 15}, {6, std::sqrt(401.0f)}, {6, 10}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(batches[i].key.space, DrawSpace::WorldTransparent) << i;
        EXPECT_EQ(batches[i].indexCount, expect[i].indices) << i;
        EXPECT_NEAR(batches[i].depth, expect[i].depth, 1e-3f) << i;
    }
    // Particles without a texture are soft dots (a one-channel mask).
    EXPECT_EQ(batches[0].key.shader, DrawShader::Text);
    EXPECT_TRUE(batches[0].key.texture);
    EXPECT_EQ(renderer.Textures().Info(batches[0].key.texture).format, TextureFormat::R8);
    EXPECT_FALSE(batches[1].key.texture);
    // A particle is a square of its size facing the camera.
    std::vector<DrawVertex> q = VerticesOf(batches[0]);
    EXPECT_TRUE(math::Approximately(q[0].position, {-0.5f, -0.5f, 20}, 1e-4f));
    EXPECT_TRUE(math::Approximately(q[2].position, {0.5f, 0.5f, 20}, 1e-4f));
    EXPECT_EQ(renderer.LastBatchCount(), 4u);
}

// A renderer whose pictures nobody sees (a headless session) is given no
// geometry, but every effect still runs: particles live and age, the trail
// records where its object went.
TEST_F(DrawTest, AnUnshownRendererIsGivenNothingWhileEffectsRunOn) {
    renderer.SetShown(false);
    GameObject* sparks = Make("Sparks");
    sparks->GetTransform().SetPosition({0, 0, 20});
    ParticleSystem* ps = Burst(sparks, 5);
    const Vector3 points[] = {{-1, 0, 5}, {1, 0, 5}};
    Make("Laser")->AddComponent<LineRenderer>()->SetPositions(points, 2);
    GameObject* hero = Make("Hero");
    auto* trail = hero->AddComponent<TrailRenderer>();
    Make("Box")->AddComponent<SpriteRenderer>()->m_Sprite =
        AssetRef<Sprite>("sprites/box.json", &db);
    hero->GetTransform().SetPosition({0, 0, 10});
    engine.Frame();
    hero->GetTransform().SetPosition({0, 2, 10});
    engine.Frame();

    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(vertices.empty());
    EXPECT_EQ(renderer.LastBatchCount(), 0u);
    EXPECT_EQ(ps->ParticleCount(), 5u);
    EXPECT_EQ(trail->PointCount(), 2u);

    // Shown again, the same effects draw from the next frame.
    renderer.SetShown(true);
    engine.Frame();
    EXPECT_EQ(batches.size(), 4u);
}

TEST_F(DrawTest, SpritesAreTheirSizeFlippedFacedAndSortedAsSet) {
    GameObject* box = Make("Box");
    auto* sprite = box->AddComponent<SpriteRenderer>();
    sprite->m_Sprite = AssetRef<Sprite>("sprites/box.json", &db);
    sprite->m_Color = {1, 0, 0, 0.5f};
    box->GetTransform().SetLocalScale({2, 1, 1});
    EXPECT_TRUE(math::Approximately(Vector3(sprite->WorldSize(), 0), {2, 1, 0}));

    struct Case {
        bool flipX, billboard;
        int order;
        Vector3 bottomLeft;  // where the quad's first corner lands
        float u0;            // and the u it samples
    };
    // The object is turned half round, so its own quad faces away: its
    // bottom-left corner is on the right. A billboard faces the camera.
    const Case cases[] = {{false, false, 0, {1, -0.5f, 0}, 0.5f},
                          {true, false, 0, {1, -0.5f, 0}, 1.0f},
                          {false, true, 0, {-1, -0.5f, 0}, 0.5f},
                          {false, true, 2, {-1, -0.5f, 0}, 0.5f}};
    box->GetTransform().SetRotation(math::Euler(0, 180, 0));
    for (const Case& c : cases) {
        sprite->m_FlipX = c.flipX;
        sprite->m_Billboard = c.billboard;
        sprite->m_SortingOrder = c.order;
        engine.Frame();
        ASSERT_EQ(batches.size(), 1u);
        std::vector<DrawVertex> v = VerticesOf(batches[0]);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_TRUE(math::Approximately(v[0].position, c.bottomLeft, 1e-4f))
            << v[0].position.x << " flip " << c.flipX << " billboard " << c.billboard;
        EXPECT_NEAR(v[0].uv.x, c.u0, 1e-5f);
        EXPECT_EQ(v[0].color, PackColor(sprite->m_Color));
        EXPECT_NEAR(batches[0].depth, 10 - c.order * SpriteRenderer::kSortingOrderStep, 1);
    }
}

TEST_F(DrawTest, WithoutACameraNothingIsAppendedButEffectsStillRun) {
    cameraObject->SetActive(false);
    GameObject* sparks = Make("Sparks");
    ParticleSystem* ps = Burst(sparks, 5);
    auto* line = Make("Laser")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    engine.Frame();
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(ps->ParticleCount(), 5u);
}

TEST_F(DrawTest, AuthoredFieldsAreReadAndBadOnesNamed) {
    struct Case {
        const char* type;
        const char* json;
    };
    const Case cases[] = {
        {"SpriteRenderer", R"({"sprite": "sprites/box.json", "color": [1, 0, 0],
          "flipX": true, "flipY": false, "sortingOrder": 3, "billboard": true})"},
        {"LineRenderer", R"({"positions": [[0, 0, 0], [1, 2, 3]], "useWorldSpace": false,
          "startWidth": 0.5, "endWidth": 0, "startColor": [1, 1, 1, 0.5],
          "endColor": [0, 0, 0], "texture": null, "blend": 1})"},
        {"TrailRenderer", R"({"emitting": false, "time": 0.4, "minVertexDistance": 0.2,
          "widthCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
          "widthMultiplier": 0.3, "startColor": [1, 1, 0], "endColor": [1, 0, 0, 0],
          "texture": null, "blend": 0})"},
        {"ParticleSystem", R"({"duration": 1, "looping": false, "playOnAwake": false,
          "startLifetime": [0.5, 1], "startSpeed": 4, "startSize": [0.1, 0.3],
          "startColor": [1, 0.5, 0],
          "colorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]},
                                           {"time": 1, "color": [1, 1, 1, 0]}]},
          "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
          "gravityModifier": 1, "simulationSpace": 1, "useUnscaledTime": true,
          "maxParticles": 64, "rateOverTime": 0,
          "bursts": [{"time": 0, "count": 40}, {"time": 0.2, "count": 8, "cycles": 2,
                        "interval": 0.1}],
          "shape": 0, "shapeRadius": 0.5, "shapeAngle": 10, "texture": null,
          "blend": 1})"},
    };
    for (const Case& c : cases) {
        const ComponentInfo* info = ComponentRegistry::Global().Find(c.type);
        ASSERT_TRUE(info) << c.type;
        std::unique_ptr<Component> made = info->Make();
        ReadContext ctx("level.json", &db);
        EXPECT_TRUE(info->ReadFields(*made, Json::parse(c.json), ctx)) << ctx.Error();
        // Every registered field is in the case, so what is written back is
        // what was read.
        EXPECT_EQ(info->fields->Fields().size(), Json::parse(c.json).size()) << c.type;
    }

    const ComponentInfo* info = ComponentRegistry::Global().Find("ParticleSystem");
    std::unique_ptr<Component> made = info->Make();
    ReadContext ok("x.json", &db);
    ASSERT_TRUE(info->ReadFields(
        *made, Json::parse(R"({"startSize": [0.3, 0.1], "bursts": [{"count": 2}]})"), ok));
    auto& ps = static_cast<ParticleSystem&>(*made);
    EXPECT_EQ(ps.m_StartSize, FloatRange(0.1f, 0.3f));
    EXPECT_EQ(ps.m_Bursts.at(0).cycles, 1);

    ReadContext ctx("levels/level_01.json", &db);
    EXPECT_FALSE(info->ReadFields(*made, Json::parse(R"({"startSpeed": "fast"})"), ctx));
    EXPECT_EQ(ctx.Error(),
              "levels/level_01.json: at /startSpeed: expected a number or a range [min, max], "
              "found text \"fast\"");
}

}  // namespace
