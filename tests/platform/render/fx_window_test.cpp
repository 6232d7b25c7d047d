// The effects in the real program, offscreen: a particle, a falling object's
// trail and a line, authored in a level, reach the screenshot where their
// world positions project.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

using windowtest::Describe;
using windowtest::Near;

// The window tests' scene (a camera at (0, 0, -5) looking along +Z with a
// 60 degree view, clear colour green, unlit), with its one level replaced.
const char* kLevel = R"({"type": "Template", "objects": [
  {"id": 1, "name": "Fx Level", "components": [{"type": "Level"}]},
  {"id": 2, "parent": 1, "name": "Spark", "components": [{"type": "ParticleSystem",
    "looping": false, "duration": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
    "shape": 2, "startSpeed": 0, "startLifetime": 100, "startSize": 1,
    "startColor": [0.1, 0.2, 0.9]}]},
  {"id": 3, "parent": 1, "name": "Faller", "position": [1.5, 1, 0], "components": [
    {"type": "Rigidbody"},
    {"type": "TrailRenderer", "time": 100, "minVertexDistance": 0.01, "widthMultiplier": 0.3,
     "startColor": [0.9, 0.2, 0.1], "endColor": [0.9, 0.2, 0.1]}]},
  {"id": 4, "parent": 1, "name": "Laser", "components": [{"type": "LineRenderer",
    "positions": [[-3, -1, 0], [3, -1, 0]], "startWidth": 0.2, "endWidth": 0.2,
    "startColor": [1, 0, 1], "endColor": [1, 0, 1]}]}]})";

TEST(FxWindowTest, AParticleATrailAndALineAreSeenWhereTheyAre) {
    windowtest::UseOffscreenVideo();
    testsupport::TempDir res, data, out;
    const std::filesystem::path scene =
        testsupport::SourceDir() / "tests/platform/window/resources";
    std::filesystem::copy(scene, res.Path(), std::filesystem::copy_options::recursive);
    testsupport::WriteFile(res.Path() / "levels/box.json", kLevel);

    const std::filesystem::path shot = out.Path() / "fx.png";
    auto run =
        testsupport::RunProgram(ARCBLADE_EXE, {"--resources", res.Str(), "--window", "320x240",
                                               "--frames", "20", "--screenshot", shot.string(),
                                               "--data-dir", data.Str(), "--log-level", "warning"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("[E]"), std::string::npos) << run.err;  // the level loaded whole

    windowtest::Image img;
    int n = 0;
    uint8_t* p = stbi_load(shot.string().c_str(), &img.width, &img.height, &n, 4);
    ASSERT_TRUE(p);
    img.rgba.assign(p, p + size_t(img.width * img.height * 4));
    stbi_image_free(p);
    ASSERT_EQ(img.width, 320);

    // 120 rows are 5 tan 30 = 2.887 units at the plane z = 0: 41.6 pixels a unit.
    auto pixel = [&](float x, float y) {
        return img.At(int(160 + x * 41.57f), int(120 - y * 41.57f));
    };
    EXPECT_TRUE(Near(pixel(0, 0), 0.1f, 0.2f, 0.9f, 6)) << "particle " << Describe(pixel(0, 0));
    // The object falls from y = 1; its trail stays where it has been.
    EXPECT_TRUE(Near(pixel(1.5f, 0.9f), 0.9f, 0.2f, 0.1f, 6))
        << "trail " << Describe(pixel(1.5f, 0.9f));
    EXPECT_TRUE(Near(pixel(-2, -1), 1, 0, 1, 6)) << "line " << Describe(pixel(-2, -1));
    EXPECT_TRUE(Near(pixel(-2, 1), 0.1f, 0.6f, 0.3f)) << "clear " << Describe(pixel(-2, 1));
}

}  // namespace
