// Curves: Hermite segments between keys, constant outside, the helpers, and
// the authored form with its errors.

#include <gtest/gtest.h>

#include "platform/anim/anim_registration.h"
#include "platform/anim/animation_curve_asset.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// Checks curve evaluation on keys built in code, then the same curves read from JSON as a record
// field and as an asset file. A key is written as time, value, incoming tangent and outgoing
// tangent. Curves built in code are sorted by time, while authored keys out of order are refused,
// so a mistake in a file is reported and not silently rearranged. The file tests share a fixture
// that rewrites one path and clears the database before each load.
TEST(AnimationCurve, PassesThroughKeysAndIsConstantOutside) {
    AnimationCurve c({{0, 1, 0, 0}, {1, 3, 0, 0}, {3, -1, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(3), -1);
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(40), -1);
    // NaN compares false with every key time, so a search by comparison alone could run off the
    // keys. It has to give the first key's value.
    EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 1);
}

TEST(AnimationCurve, BetweenKeysIsTheCubicHermiteSegment) {
    // Flat tangents: smoothstep from 0 to 1.
    AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // With flat tangents the value is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    // Tangents are slopes per unit of time, scaled by the segment length:
    // from (2, 0) slope 1 to (4, 0) slope -1, the middle is 0.5.
    AnimationCurve hump({{2, 0, 0, 1}, {4, 0, -1, 0}});
    // The segment is 2 long, so the slopes 1 and -1 become 2 and -2. Half way their weights are
    // 0.125 and -0.125, which gives 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(hump.Evaluate(3), 0.5f);
    // A step: two keys at one time; an infinite tangent holds the value.
    AnimationCurve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    // The two keys at time 1 span no time, so evaluation must not divide by that length. Each side
    // of the step uses its own segment.
    EXPECT_FLOAT_EQ(step.Evaluate(0.999f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5);
    AnimationCurve held({{0, 2, 0, INFINITY}, {1, 7, 0, 0}});
    EXPECT_FLOAT_EQ(held.Evaluate(0.9f), 2);
}

TEST(AnimationCurve, HelpersEmptyAndAddKey) {
    AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    // The slope is (10 - 2) / (4 - 0) = 2, starting from 2 at time 0.
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f})
        EXPECT_NEAR(line.Evaluate(t), 2 + 2 * t, 1e-5) << t;
    AnimationCurve flat = AnimationCurve::Flat(0, 1, 0.7f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 0.7f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
    AnimationCurve c;
    c.AddKey({2, 4});
    // AddKey returns the index where the key landed. The earlier time goes in front, so the result
    // is 0 and not 1.
    EXPECT_EQ(c.AddKey({1, 2}), 0u);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    EXPECT_EQ(AnimationCurve({{3, 0}, {1, 1}}).Keys().front().time, 1);
}

// A curve as a field of a component's record, as the camera shake holds one.
struct Shake {
    AnimationCurve EaseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float Magnitude = 1;
    static void Fields(FieldTable<Shake>& t) {
        t.Field("EaseCurve", &Shake::EaseCurve).Field("Magnitude", &Shake::Magnitude);
    }
};

TEST(AnimationCurve, IsAFieldKindOfAuthoredRecords) {
    Shake shake;
    ReadContext ctx("camera.json");
    ASSERT_TRUE(RecordFields<Shake>().Read(
        shake,
        Json::parse(
            R"({"EaseCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}})"),
        ctx));
    EXPECT_FLOAT_EQ(shake.EaseCurve.Evaluate(1), 2);
    Shake untouched;
    ReadContext bad("camera.json");
    // A failed read must leave the field as it was; the comparison with the default line below
    // depends on that.
    EXPECT_FALSE(
        RecordFields<Shake>().Read(untouched, Json::parse(R"({"EaseCurve": [0, 1]})"), bad));
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(bad.Error().rfind("camera.json: at /EaseCurve: expected a curve", 0), 0u)
        << bad.Error();
    EXPECT_EQ(untouched.EaseCurve, AnimationCurve::Linear(0, 0, 1, 1));
}

struct CurveFiles : testing::Test {
    CurveFiles() {
        RegisterAnimAssets(db);
        db.SetRoot(dir.Path() / "res");
    }
    std::shared_ptr<AnimationCurveAsset> Load(const std::string& text) {
        testsupport::WriteFile(dir.Path() / "res/curves/c.json", text);
        // The database keeps one instance per path, so without the clear a second call would not
        // see the rewritten file.
        db.Clear();
        return db.Load<AnimationCurveAsset>("curves/c.json");
    }
    testsupport::TempDir dir;
    AssetDatabase db;
};

TEST_F(CurveFiles, LoadsAndWritesBack) {
    auto a = Load(R"({"type": "AnimationCurve", "keys": [
        {"time": 0, "value": 1, "outTangent": -2}, {"time": 1, "value": 0, "inTangent": -0.5}]})");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->curve.Length(), 2u);
    // Tangents left out of the file read as 0, here the incoming one of the first key.
    EXPECT_EQ(a->curve.Keys()[0], (Keyframe{0, 1, 0, -2}));
    EXPECT_FLOAT_EQ(a->Evaluate(1), 0);
    ReadContext ctx("again");
    AnimationCurve back;
    ASSERT_TRUE(ReadAnimationCurve(WriteAnimationCurve(a->curve), back, ctx));
    EXPECT_EQ(back, a->curve);
}

TEST_F(CurveFiles, BadInputNamesTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"type": "AnimationCurve", "keys": 3})",
         "curves/c.json: at /keys: expected an array of keys"},
        {R"({"type": "AnimationCurve", "keys": [{"time": 0, "value": 1}, {"value": 2}]})",
         "curves/c.json: at /keys/1: expected a key with a \"time\""},
        {R"({"type": "AnimationCurve", "keys": [{"time": 0, "value": "high"}]})",
         "curves/c.json: at /keys/0/value: expected a number"},
        {R"({"type": "AnimationCurve", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})",
         "curves/c.json: at /keys/1/time: keys must be in time order"},
        {R"({"type": "AnimationCurve", "keys": [{"time": 0, "value": 0, "slope": 1}]})",
         "curves/c.json: at /keys/0/slope: unknown member 'slope'"},
        {R"({"type": "AnimationCurve", "points": []})",
         "curves/c.json: at /points: unknown member"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count of one error per file from adding up over
        // the loop. Places in the messages count keys from 0, so /keys/1 is the second key.
        LogCapture log;
        EXPECT_EQ(Load(c.text), nullptr) << c.text;
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
}

}  // namespace
