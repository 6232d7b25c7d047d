// Choosing the level template and the colour scheme for the stored level.

#include "framework/config/game_config.h"
#include "platform/log/log.h"
#include "tests/framework/config/config_fixture.h"

using namespace QuillfenSDK;

namespace {

// Builds a small configuration with five level templates, a tutorial and three colour schemes,
// then checks which of them a given stored level selects. The configuration asks for the stored
// level through an installed reader that returns the fixture's level field, so a test changes the
// level by assigning that field. Colour schemes act on material assets in the shared database, and
// the tests read the colours back from there.
struct LevelListTest : ConfigFixture {
    LevelListTest() {
        std::string levels;
        for (int i = 0; i < 5; ++i) {
            Write("levels/l" + std::to_string(i) + ".json",
                  R"({"type": "Template", "objects": [{"id": 1, "name": "L)" + std::to_string(i) +
                      R"("}]})");
            levels += (i ? ", " : "") + std::string("\"levels/l") + std::to_string(i) + ".json\"";
        }
        Write("levels/tutorial.json",
              R"({"type": "Template", "objects": [{"id": 1, "name": "Tutorial"}]})");
        const char* names[] = {"ground", "a", "b", "c", "player", "enemy"};
        for (const char* n : names)
            Write(std::string("materials/") + n + ".json", R"({"type": "Material"})");
        Write("GameConfig.json", R"({"type": "GameConfig", "Levels": {
            "Levels": [)" + levels + R"(],
            "TutorialLevel": "levels/tutorial.json",
            "MaterialRefrences": {"GroundMaterial": "materials/ground.json",
                "ColorAMaterial": "materials/a.json", "ColorBMaterial": "materials/b.json",
                "ColorCMaterial": "materials/c.json", "PlayerMaterial": "materials/player.json",
                "EnemyMaterial": null},
            "m_ColorSchemes": [{"GroundColor": [0, 0, 0]}, {"GroundColor": [0.1, 0, 0]},
                               {"GroundColor": [0.2, 0, 0], "Player": [0, 1, 0]}]}})");
        // Installed here because the base constructor has just cleared the reader. It captures
        // this fixture, and the base destructor clears it again so that it does not outlive the
        // test.
        LevelsVariablesEditorBase::SetStoredLevelReader([this] { return level; });
    }
    std::string CurrentName() {
        const engine::TemplateAsset* t = GameConfig::Instance()->Levels.CurrentLevel();
        return t ? t->Root()->Name() : "none";
    }
    engine::Color Ground() {
        // The database hands out the same material object that a scheme recolours, so this sees
        // the change without the file being written.
        return engine::AssetDatabase::Global()
            .Load<engine::Material>("materials/ground.json")
            ->MainColor();
    }
    int level = 0;
};

TEST_F(LevelListTest, TemplateCyclesWithTheStoredLevelAndTheTutorialIsNegative) {
    struct Case {
        int level;
        int index;
        const char* name;
    } cases[] = {{0, 0, "L0"},  {4, 4, "L4"},        {5, 0, "L0"},       {7, 2, "L2"},
                 {12, 2, "L2"}, {-1, 4, "Tutorial"}, {-7, 3, "Tutorial"}};
    ASSERT_NE(GameConfig::Instance(), nullptr);
    for (const Case& c : cases) {
        level = c.level;
        EXPECT_EQ(GameConfig::Instance()->Levels.CurrentLevelIndex(), c.index) << c.level;
        EXPECT_EQ(CurrentName(), c.name) << c.level;
    }
    level = -1;
    const LevelsVariablesEditorBase& base = GameConfig::Instance()->Levels;
    // The qualified name calls the base class's own version, which has no tutorial rule, so level
    // -1 gives the template at index 4.
    EXPECT_EQ(base.LevelsVariablesEditorBase::CurrentLevel()->Root()->Name(), "L4")
        << "the base never reads outside the list";
}

TEST_F(LevelListTest, AnEmptyListGivesNoTemplateWithoutFailing) {
    // A record of its own without levels or schemes. Wrapping by a count of zero would divide by
    // zero, so an empty list has to be handled before that.
    LevelsVariablesEditor levels;
    level = 3;
    EXPECT_EQ(levels.CurrentLevelIndex(), 0);
    EXPECT_EQ(levels.CurrentLevel(), nullptr);
    engine::LogCapture log;
    levels.UpdateColorScheme();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(LevelListTest, ColourSchemesCycleIndependentlyOfTemplates) {
    ASSERT_NE(GameConfig::Instance(), nullptr);
    struct Case {
        int level;
        float red;
    } cases[] = {{0, 0}, {4, 0.1f}, {5, 0.2f}, {-1, 0.2f}};
    for (const Case& c : cases) {
        level = c.level;
        GameConfig::Instance()->Levels.UpdateColorScheme();
        EXPECT_FLOAT_EQ(Ground().r, c.red) << c.level;
    }
}

TEST_F(LevelListTest, ApplyingASchemeRecoloursEveryNamedMaterialAndSkipsAnAbsentOne) {
    ASSERT_NE(GameConfig::Instance(), nullptr);
    auto& db = engine::AssetDatabase::Global();
    // Held from before the change, to show that a pointer already in use sees the new colour.
    auto player = db.Load<engine::Material>("materials/player.json");
    GameConfig::Instance()->Levels.m_ColorSchemes[2].ApplyColorTheme();
    EXPECT_EQ(player->MainColor(), engine::Color(0, 1, 0, 1));
    // The scheme gives no colour for this material or the next, so they take its defaults, mid
    // grey and black. Applying a scheme therefore overwrites colours it does not mention.
    EXPECT_EQ(db.Load<engine::Material>("materials/a.json")->MainColor(),
              engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(db.Load<engine::Material>("materials/b.json")->MainColor(),
              engine::Color(0, 0, 0, 1));
    // This file exists, but the configuration sets its reference to null. Applying the scheme has
    // to pass over the null and leave the material white.
    EXPECT_EQ(db.Load<engine::Material>("materials/enemy.json")->MainColor(),
              engine::Color(1, 1, 1, 1))
        << "the enemy material is not named, so nothing recolours it";
}

}  // namespace
