// Cameras project headless: world to screen and back, rays through the
// screen, for both projections, in the renderer's framebuffer size.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/null/null_renderer.h"

namespace {

using namespace engine;

class CameraTest : public ::testing::Test {
  protected:
    Engine engine;
    NullRenderer renderer{engine, 400, 800};

    Camera* MakeCamera(const Vector3& position, const Quaternion& rotation, bool ortho) {
        GameObject* go = engine.GetScene().CreateObject("Camera");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotation(rotation);
        Camera* c = go->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        c->SetFieldOfView(90);
        c->SetOrthographicSize(4);
        c->SetClipPlanes(0.5f, 100);
        return c;
    }
};

void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST_F(CameraTest, WorldToScreenAndBackForBothProjections) {
    // 400 x 800 pixels: aspect 0.5. With a 90 degree vertical view, a point
    // at distance d spans d vertically and d/2 horizontally from the centre.
    struct Case {
        const char* name;
        bool ortho;
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {"perspective centre", false, {0, 0, 10}, {200, 400, 10}},
        {"perspective top edge", false, {0, 10, 10}, {200, 800, 10}},
        {"perspective right edge", false, {5, 0, 10}, {400, 400, 10}},
        {"perspective bottom-left quarter", false, {-1, -2, 4}, {100, 200, 4}},
        {"ortho centre", true, {0, 0, 3}, {200, 400, 3}},
        {"ortho top-right corner", true, {2, 4, 7}, {400, 800, 7}},
        {"ortho depth does not scale", true, {1, -2, 50}, {300, 200, 50}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({0, 0, 0}, math::kIdentity, c.ortho);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.name);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.name);
        cam->GetGameObject().SetActive(false);
    }
}

TEST_F(CameraTest, PlacedCameraFollowsItsTransform) {
    // Looking down from above, +Z of the camera turned onto -Y: world +X is
    // still screen right, and world +Z is screen up.
    Camera* cam = MakeCamera({0, 10, 0}, math::LookRotation({0, -1, 0}, {0, 0, 1}), false);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {200, 400, 10}, "below");
    Vector3 p = cam->WorldToScreenPoint({1, 0, 2});
    EXPECT_GT(p.x, 200);
    EXPECT_GT(p.y, 400);
    ExpectNear(cam->ScreenToWorldPoint(p), {1, 0, 2}, "round trip");
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, math::kIdentity, false);
    Vector3 p = cam->WorldToScreenPoint({1, 1, -5});
    EXPECT_FLOAT_EQ(p.z, -5);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // The perspective divide mirrors it: up-right behind is down-left on screen.
    EXPECT_LT(p.x, 200);
    EXPECT_LT(p.y, 400);
    // Exactly in the camera's plane: finite, never NaN.
    Vector3 q = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST_F(CameraTest, RayThroughScreenCentreIsTheViewAxis) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({1, 2, 3}, math::Euler(30, 45, 0), ortho);
        Ray r = cam->ScreenPointToRay({200, 400, 0});
        Vector3 forward = cam->GetTransform().Forward();
        EXPECT_TRUE(math::Approximately(r.direction, forward, 1e-4f)) << ortho;
        EXPECT_TRUE(math::Approximately(r.origin, Vector3(1, 2, 3) + forward * 0.5f, 1e-4f));
        // An off-centre ray meets the world point that projects there.
        Vector3 target = cam->ScreenToWorldPoint({50, 700, 20});
        Ray off = cam->ScreenPointToRay({50, 700, 0});
        float t = glm::dot(target - off.origin, off.direction);
        EXPECT_TRUE(math::Approximately(off.GetPoint(t), target, 1e-3f)) << ortho;
        cam->GetGameObject().SetActive(false);
    }
}

TEST_F(CameraTest, ViewportRectAndTheFrameView) {
    Camera* back = MakeCamera({0, 0, 0}, math::kIdentity, false);
    back->m_Depth = 5;
    Camera* cam = MakeCamera({0, 0, -10}, math::kIdentity, false);
    cam->m_ViewportRect = {0.5f, 0, 0.5f, 0.5f};  // bottom-right quarter: 200 x 400
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {300, 200, 10}, "viewport centre");
    EXPECT_EQ(Camera::Main(), cam) << "the lowest depth is the main camera";

    engine.Frame();
    ASSERT_TRUE(renderer.View().valid);
    EXPECT_TRUE(math::Approximately(renderer.View().position, Vector3(0, 0, -10)));
    Vector4 clip = renderer.View().viewProjection * Vector4(0, 0, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);

    cam->GetGameObject().SetActive(false);
    back->GetGameObject().SetActive(false);
    engine.Frame();
    EXPECT_FALSE(renderer.View().valid) << "no enabled camera";
}

}  // namespace

namespace {

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOfEqualDepths) {
    Camera* a = MakeCamera({0, 0, 0}, math::kIdentity, false);
    Camera* b = MakeCamera({0, 0, 0}, math::kIdentity, false);
    Camera* c = MakeCamera({0, 0, 0}, math::kIdentity, false);
    EXPECT_EQ(Camera::Main(), a);
    // Taking A off the list must not hand its place to the last one.
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    // Enabled again, A comes after the others.
    a->GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), c);
    c->m_Depth = 1;
    EXPECT_EQ(Camera::Main(), a) << "depth still comes first";
    for (Camera* cam : {a, b, c})
        cam->GetGameObject().SetActive(false);
}

}  // namespace
