// The configuration assets that ship in resources/ load without an error,
// list usable levels and colour schemes, and hold no real keys.

#include "framework/config/config_check.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/log/log.h"
#include "tests/framework/config/config_fixture.h"

using namespace QuillfenSDK;

namespace {

using ShippedConfigTest = ConfigFixture;

// Runs the start-up configuration check on the shipped resources and on deliberately bad files.
// The check returns an empty string when all is well and otherwise a message with the file and the
// field. The fixture starts on an empty temporary folder, so the first test points the database at
// the real one, while the others write the files they need.
TEST_F(ShippedConfigTest, LoadsCleanly) {
    // Also forgets the singletons, so the lookups below read from the shipped folder.
    Reset(testsupport::SourceDir() / "resources");
    engine::LogCapture log;
    EXPECT_EQ(CheckConfiguration(), "");
    GameConfig* c = GameConfig::Instance();
    GameSettings* s = GameSettings::Instance();
    ASSERT_TRUE(c && s);
    EXPECT_GE(c->Levels.m_ColorSchemes.size(), 3u);
    // The level templates themselves need the game's components; here it
    // is enough that every listed file is there.
    ASSERT_FALSE(c->Levels.Levels.empty());
    // Resolve finds the file without reading the template, so unknown component types cannot fail
    // this test.
    for (const auto& level : c->Levels.Levels)
        EXPECT_TRUE(engine::AssetDatabase::Global().Resolve(level.Path(), nullptr)) << level.Path();
    EXPECT_TRUE(c->Levels.TutorialLevel.IsSet());
    const MaterialRefrences& m = c->Levels.MaterialRefrences;
    // Unlike the levels, the materials are really loaded, and a missing one is reported by its
    // path.
    for (const auto* ref : {&m.GroundMaterial, &m.ColorAMaterial, &m.ColorBMaterial,
                            &m.ColorCMaterial, &m.PlayerMaterial, &m.EnemyMaterial})
        EXPECT_NE(ref->Get(), nullptr) << ref->Path();
    EXPECT_NE(s->AdSettings.AdSdkKey.find("PLACEHOLDER"), std::string::npos);
    EXPECT_NE(s->Analytics.AttributionToken.find("PLACEHOLDER"), std::string::npos);
    // Comes last so that it also covers errors logged by the material loads above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedConfigTest, CheckNamesTheBrokenFile) {
    Write("GameConfig.json", R"({"type": "GameConfig", "Levels": {"Levels": 3}})");
    // The other asset is valid, which leaves the bad level list as the one thing to report.
    Write("GameSettings.json", R"({"type": "GameSettings"})");
    std::string message = CheckConfiguration();
    EXPECT_NE(
        message.find("GameConfig.json: at /Levels/Levels: expected an array, found the number 3"),
        std::string::npos)
        << message;
}

TEST_F(ShippedConfigTest, DragScalesPastAnyFiniteAimAreRefusedByName) {
    struct Row {
        const char* input;
        // The start of the message is enough to match. It names the field and, for the
        // sensitivity, the element: 0 is x and 1 is y.
        const char* says;
    } rows[] = {
        {R"("DragReferenceWidth": 1e38)", "at /Input/DragReferenceWidth: expected a number from 0"},
        {R"("DragReferenceWidth": -5)", "at /Input/DragReferenceWidth: expected a number from 0"},
        {R"("DragSensitivity": [1e38, 1])", "at /Input/DragSensitivity/0: expected a number"},
        {R"("DragSensitivity": [1, -1e30])", "at /Input/DragSensitivity/1: expected a number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        // The rest of the file is complete, with one level and one scheme, so the check has
        // nothing to complain of but the drag value.
        Write("GameConfig.json",
              std::string(R"({"type": "GameConfig", "Levels": {"Levels": ["levels/a.json"],)"
                          R"( "m_ColorSchemes": [{}]}, "Input": {)") +
                  row.input + "}}");
        Write("GameSettings.json", R"({"type": "GameSettings"})");
        Write("levels/a.json", R"({"type": "Template", "objects": []})");
        // The rows reuse the same file names, so what the previous row left registered must be
        // forgotten before the check.
        Reset(dir.Path());
        std::string message = CheckConfiguration();
        EXPECT_NE(message.find(row.says), std::string::npos) << message;
    }
}

}  // namespace
