// The project's physics data: the committed file, and bad entries reported
// with their place while the rest still applies.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "physics_fixture.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_settings.h"
#include "tests/support/test_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Runs physics settings text through Parse, LoadFile and Load, then checks the returned bool, the
// settings left behind and the log lines caught meanwhile. A wrong entry inside a readable object
// is logged and the call still returns true; input refused as a whole returns false and leaves the
// default gravity. Settings are inert until applied: layer names go to LayerMask's static lookups,
// gravity and the collision matrix to a physics world. Each LogCapture is made before the call it
// watches.
TEST(PhysicsSettings, ProjectFileReadsCleanly) {
    LogCapture log;
    PhysicsSettings s;
    ASSERT_TRUE(PhysicsSettings::LoadFile(testsupport::SourceDir() / "resources/physics.json",
                                          "resources/physics.json", s));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(s.gravity, Vector3(0, -9.81f, 0));
    EXPECT_EQ(s.layerNames[0], "Default");
    // The lookups below are static and never see s, so the names must be applied first.
    s.ApplyLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    // "Nope" names no layer and adds no bit: 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Player", "Nope"}), (1u << 8) | (1u << 9));
    // The names outlive s, so they are reset for later tests in the same process.
    LayerMask::ResetNames();
}

struct BadCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;     // each also names Ground 8 and Player 9 and keeps them apart
    const char* message;  // a fragment of the error line
};

class BadSettingsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettingsTest, ReportsWhereAndKeepsTheGoodParts) {
    const BadCase& c = GetParam();
    LogCapture log;
    PhysicsSettings s;
    // True despite the logged error: one bad entry does not fail the parse.
    EXPECT_TRUE(PhysicsSettings::Parse(c.text, "resources/physics.json", s));
    EXPECT_TRUE(log.Contains(std::string("resources/physics.json: ") + c.message))
        << (log.Lines().empty() ? "no lines" : log.Lines()[0].text);
    // The good entries around it still apply.
    EXPECT_EQ(s.layerNames[8], "Ground");
    // The pair is given once but must clear both directions: bit 9 in layer 8's mask and bit 8 in
    // layer 9's.
    EXPECT_EQ(s.layerMasks[8] & (1u << 9), 0u);
    EXPECT_EQ(s.layerMasks[9] & (1u << 8), 0u);
    // Layer 8 still meets itself; without this check an all-zero mask would pass the two above.
    EXPECT_NE(s.layerMasks[8] & (1u << 8), 0u);
}

// Holds the entries without their braces, so a case can put its own entry beside them; the
// compiler joins the adjacent literals into one text.
#define GOOD_LAYERS R"("Ground": 8, "Player": 9)"
#define GOOD_PAIR R"(["Ground", "Player"])"
// The slash paths count from zero: /ignoreCollisions/0/1 is the second member of the first pair.
// In LayerTaken, Sky stands before Ground in the text, yet Sky is the one refused and Ground keeps
// 8. -1e300 fits a double but not a float, whose limit is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsTest,
    ::testing::Values(BadCase{"GravityShort",
                              R"({"gravity": [0, -9.81], "layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/gravity: expected three numbers"},
                      BadCase{"GravityText",
                              R"({"gravity": "down", "layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/gravity: expected three numbers"},
                      BadCase{"GravityOverflowsAFloat",
                              R"({"gravity": [0, -1e300, 0], "layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/gravity: expected three numbers"},
                      BadCase{"LayerOutOfRange",
                              R"({"layers": {"Sky": 40, )" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/layers/Sky: expected a layer number 0..31, got 40"},
                      BadCase{"LayerTaken",
                              R"({"layers": {"Sky": 8, )" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/layers/Sky: layer 8 is already named \"Ground\""},
                      BadCase{"UnknownLayer",
                              R"({"layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [["Ground", "Sky"], )" GOOD_PAIR "]}",
                              "/ignoreCollisions/0/1: unknown layer \"Sky\""},
                      BadCase{"NotAPair",
                              R"({"layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [[1, 2, 3], )" GOOD_PAIR "]}",
                              "/ignoreCollisions/0: expected a pair of layers"},
                      BadCase{"LayerNumberTooBig",
                              R"({"layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [[1, 99], )" GOOD_PAIR "]}",
                              "/ignoreCollisions/0/1: expected a layer number 0..31, got 99"},
                      BadCase{"TriggersNotBool",
                              R"({"queriesHitTriggers": "yes", "layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/queriesHitTriggers: expected true or false"},
                      BadCase{"UnknownKey",
                              R"({"gravitation": 1, "layers": {)" GOOD_LAYERS
                              R"(}, "ignoreCollisions": [)" GOOD_PAIR "]}",
                              "/gravitation: unknown physics setting"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsSettings, TextThatIsNotAnObjectChangesNothing) {
    // Empty text, an array, an object missing its closing brace, and valid JSON that is null. The
    // third holds a complete gravity of 0, 1, 0 before it breaks off, and even that must not reach
    // s.
    for (const char* text : {"", "[1, 2]", "{\"gravity\": [0, 1, 0]", "null"}) {
        LogCapture log;
        PhysicsSettings s;
        EXPECT_FALSE(PhysicsSettings::Parse(text, "resources/physics.json", s)) << text;
        EXPECT_EQ(s.gravity, Vector3(0, -9.81f, 0));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text;
    }
    LogCapture log;
    PhysicsSettings s;
    // The first path is the one opened; the error carries the second.
    EXPECT_FALSE(PhysicsSettings::LoadFile("no/such/physics.json", "resources/physics.json", s));
    EXPECT_TRUE(log.Contains("resources/physics.json: at /: cannot be read"));
}

// The game reads physics.json through the asset database: a file it refuses
// leaves every default in place with one error line, and never crashes or
// blocks start-up.
TEST(PhysicsSettings, TheGameReadsItLikeEveryOtherDataFile) {
    testsupport::TempDir dir;
    AssetDatabase db;
    db.SetRoot(dir.Path());
    auto write = [&](const std::string& text) {
        // Removing first matters after the pipe case: opening a leftover pipe for writing would
        // block with no reader. Removing a missing file is harmless.
        std::filesystem::remove(dir.Path() / "physics.json");
        testsupport::WriteFile(dir.Path() / "physics.json", text);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* error;
    } cases[] = {
        {"deeply nested",
         [&] {
             // The brackets balance, so depth is the only thing wrong with this text.
             write("{\"gravity\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
         },
         "physics.json: at /: nesting deeper than"},
        {"a key twice", [&] { write(R"({"gravity": [0, 1, 0], "gravity": [0, 2, 0]})"); },
         "physics.json: at /gravity: 'gravity' is given twice"},
        {"a pipe",
         [&] {
             // mkfifo fails if the path exists, and the case before left a file there.
             std::filesystem::remove(dir.Path() / "physics.json");
             // Nothing ever writes to this pipe, so a plain blocking open for reading would hang
             // the test. A failed ASSERT here leaves only the lambda.
             ASSERT_EQ(::mkfifo((dir.Path() / "physics.json").c_str(), 0600), 0);
         },
         "physics.json: at /: not a regular file"},
    };
    for (const Case& c : cases) {
        c.make();
        LogCapture log;
        PhysicsSettings s;
        EXPECT_FALSE(PhysicsSettings::Load(db, "physics.json", s)) << c.name;
        EXPECT_EQ(s.gravity, Vector3(0, -9.81f, 0)) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        // rfind from position 0 can match only at the start, so this is a prefix test. The ASSERT
        // above guards the index.
        EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(c.error, 0), 0u)
            << c.name << ": " << log.Texts(LogLevel::Error)[0];
    }
    // The same database must read a good file after three refusals.
    write(R"({"gravity": [0, -2, 0]})");
    PhysicsSettings s;
    EXPECT_TRUE(PhysicsSettings::Load(db, "physics.json", s));
    EXPECT_EQ(s.gravity, Vector3(0, -2, 0));
}

TEST_F(PhysicsTest, AppliedSettingsSetGravityAndTheMatrix) {
    PhysicsSettings s;
    ASSERT_TRUE(PhysicsSettings::Parse(
        R"({"gravity": [0, -2, 0], "layers": {"A": 3, "B": 4}, "ignoreCollisions": [["A", "B"]]})",
        "test", s));
    // Layers 3 and 4 get their numbers from A and B in the same text; the single pair must read as
    // ignored in both orders, while 3 against itself still collides.
    world.Apply(s);
    EXPECT_EQ(world.Gravity(), Vector3(0, -2, 0));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 3));
}

}  // namespace
