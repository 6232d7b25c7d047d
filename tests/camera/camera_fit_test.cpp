// Where a camera of fixed orientation stands to see a set of points inside
// its safe rectangle: as close as the points allow, centred, and never
// closer than the limit it is given.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "camera/camera_fit.h"

namespace {

using engine::Vector3;

struct Case {
    const char* what;
    std::vector<Vector3> points;
    camerafit::View view;
    Vector3 nearest;
    Vector3 expected;
};

camerafit::View Straight(float left = -1, float right = 1, float bottom = -1, float top = 1) {
    camerafit::View v;
    v.rotation = engine::Quaternion(1, 0, 0, 0);  // looking along +Z
    v.tanHalfVertical = 1;                        // 90 degrees
    v.aspect = 1;
    v.left = left, v.right = right, v.bottom = bottom, v.top = top;
    return v;
}

const Vector3 kFar{0, 0, 1000};

TEST(CameraFit, StandsAsCloseAsThePointsAllowCentredAndNoCloserThanTheLimit) {
    const Case cases[] = {
        // x = +-2 at depth 10 need 2 units of depth at a 45 degree half angle.
        {"a pair across", {{-2, 0, 10}, {2, 0, 10}}, Straight(), kFar, {0, 0, 8}},
        {"the pair off to the side", {{3, 0, 10}, {7, 0, 10}}, Straight(), kFar, {5, 0, 8}},
        // The height binds; sideways the points are centred in the room left.
        {"tall beats wide",
         {{0, -4, 10}, {0, 4, 10}, {-1, 0, 10}},
         Straight(),
         kFar,
         {-0.5f, 0, 6}},
        // A quarter of the screen kept clear at the top: the camera rises.
        {"a margin at the top",
         {{0, -1, 10}, {0, 1, 10}},
         Straight(-1, 1, -1, 0.5f),
         kFar,
         {0, 1.0f / 3, 26.0f / 3}},
        {"held back by the limit", {{-2, 0, 10}, {2, 0, 10}}, Straight(), {0, 0, 5}, {0, 0, 5}},
        // A wider screen: the same pair needs less depth.
        {"wide screen",
         {{-2, 0, 10}, {2, 0, 10}},
         [] {
             camerafit::View v = Straight();
             v.aspect = 2;
             return v;
         }(),
         kFar,
         {0, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 at;
        ASSERT_TRUE(camerafit::FitCamera(c.view, c.points, c.nearest, at));
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
    }
}

TEST(CameraFit, RefusesNoPointsAndAnEmptySafeRectangle) {
    Vector3 at;
    EXPECT_FALSE(camerafit::FitCamera(Straight(), {}, kFar, at));
    const std::vector<Vector3> one{{0, 0, 10}};
    EXPECT_FALSE(camerafit::FitCamera(Straight(0.2f, 1), one, kFar, at));
    camerafit::View flat = Straight();
    flat.tanHalfVertical = 0;
    EXPECT_FALSE(camerafit::FitCamera(flat, one, kFar, at));
}

}  // namespace
