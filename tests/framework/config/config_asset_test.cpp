// Looking up the configuration assets, and the records' defaults.

#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/log/log.h"
#include "tests/framework/config/config_fixture.h"

using namespace QuillfenSDK;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using ConfigAssetTest = ConfigFixture;

// Writes small configuration files into the fixture's temporary folder and asks the singletons for
// them, comparing the result and the exact error lines. An asset is found by its type field and
// kept once found, so files must be written before the first successful lookup, and a test that
// needs a fresh lookup must reset. The later tests read values from the records: their defaults,
// the camera framings by game state, the debug switches and the enemy settings.
TEST_F(ConfigAssetTest, FoundOnceAndKeptForTheRun) {
    Write("config/GameConfig.json", R"({"type": "GameConfig", "Player": {"BulletForce": 12}})");
    LogCapture log;
    GameConfig* first = GameConfig::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Player.BulletForce, 12);
    // With the file gone, a second lookup on disk would fail, so getting the same pointer shows
    // that the first result was kept.
    std::filesystem::remove(dir.Path() / "config/GameConfig.json");
    EXPECT_EQ(GameConfig::Instance(), first) << "a registered asset stays registered";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ConfigAssetTest, MissingAssetGivesTheLookupErrorEachTime) {
    LogCapture log;
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "[SingletonConfigAsset] Something is wrong. Can't find the object - "
                  "QuillfenSDK::GameConfig. Make sure it's on the Resources folder.",
                  "[SingletonConfigAsset] Something is wrong. Can't find the object - "
                  "QuillfenSDK::GameSettings. Make sure it's on the Resources folder."}));
    // A failed lookup is not remembered, so a file that appears later is picked up without a
    // reset.
    Write("GameSettings.json", R"({"type": "GameSettings"})");
    EXPECT_NE(GameSettings::Instance(), nullptr) << "an absent asset is looked for again";
}

TEST_F(ConfigAssetTest, TwoOfATypeChooseTheFirstInPathOrder) {
    Write("b/GameConfig.json", R"({"type": "GameConfig", "Menus": {"TimeToShowNoThanks": 2}})");
    // Written second and under another file name, yet it wins with 3 because a/ sorts before b/.
    // The type field makes it a candidate, not the name.
    Write("a/Other.json", R"({"type": "GameConfig", "Menus": {"TimeToShowNoThanks": 3}})");
    LogCapture log;
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->Menus.TimeToShowNoThanks, 3);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{"[SingletonConfigAsset] You have more than 1 object of type - "
                                  "QuillfenSDK::GameConfig. Choosing first."}));
}

TEST_F(ConfigAssetTest, ABrokenFileIsNamedAndTheAssetIsAbsent) {
    Write("GameConfig.json", R"({"type": "GameConfig", "Player": {"MaxAimRange": "far"}})");
    LogCapture log;
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    // A broken file gives two lines: the reader's, with the file and the field, and then the
    // lookup's, since no usable asset is left.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "GameConfig.json: at /Player/MaxAimRange: expected a number, found text \"far\"");
    // A search from the end that is limited to position 0 matches a prefix and nothing else.
    EXPECT_EQ(
        errors[1].rfind("[SingletonConfigAsset] Something is wrong. Can't find the object", 0), 0u);
}

TEST_F(ConfigAssetTest, AbsentFieldsTakeTheConstructionDefaults) {
    // Files that hold just their type leave the other fields to the records, so a changed default
    // shows up here.
    Write("GameConfig.json", R"({"type": "GameConfig"})");
    Write("GameSettings.json", R"({"type": "GameSettings"})");
    GameConfig* c = GameConfig::Instance();
    GameSettings* s = GameSettings::Instance();
    ASSERT_TRUE(c && s);
    EXPECT_TRUE(c->Debug.m_EnableDebug);
    EXPECT_FALSE(c->Debug.m_ShowVisualGrid);
    EXPECT_EQ(c->Input.DragSensitivity, engine::Vector2(1, 1));
    EXPECT_FLOAT_EQ(c->Input.InputThreshold, 0.1f);
    EXPECT_EQ(c->Input.InputType, eInputType::Raycast);
    EXPECT_EQ(c->GamePlay.LevelCompleteMoneyReward, 90);
    EXPECT_FLOAT_EQ(c->GamePlay.EnemyRifleSettings.DetectionRange, 6);
    EXPECT_FLOAT_EQ(c->HUD.HideLevelCompleteDelay, 0.5f);
    EXPECT_FLOAT_EQ(c->HUD.ShowLevelFailedDelay, 1);
    EXPECT_EQ(c->HUD.MainButtonJuice.DownEase, 23);
    EXPECT_EQ(c->HUD.MainButtonJuice.UpEase, 25);
    EXPECT_FLOAT_EQ(c->HUD.MainButtonJuice.ScaleDown, 0.85f);
    EXPECT_FLOAT_EQ(c->Player.MinimumTimeScale, 0.01f);
    EXPECT_FLOAT_EQ(c->Player.BulletForce, 30);
    EXPECT_FLOAT_EQ(c->Camera.ZoomData.MinZoom, -6.6f);
    EXPECT_FLOAT_EQ(c->Camera.CameraMouvements.LookAtSpeed, 10);
    EXPECT_FLOAT_EQ(c->Menus.TimeToShowNoThanks, 1);
    EXPECT_TRUE(c->Levels.Levels.empty());
    EXPECT_TRUE(s->BuildSettings.IsDeveloperMode);
    EXPECT_TRUE(s->AdSettings.EnableAds);
    EXPECT_FALSE(s->AdSettings.ShowInterestialsOnLevelCompleted);
    // A list missing from the file keeps its built-in entries instead of becoming empty.
    EXPECT_EQ(s->Feedback.ShowRateUsAtLevels, (std::vector<int>{3, 6, 9, 15}));
    EXPECT_TRUE(s->AdSettings.AdSdkKey.empty()) << "no key is built in";
}

TEST_F(ConfigAssetTest, CameraFramingsByGameState) {
    Write("GameConfig.json",
          R"({"type": "GameConfig", "Camera": {"CameraPositions": {"CameraPositions": {
        "keyData": [0, 1, 0],
        "valueData": [{"CameraPosition": {"Rotation": [10, 0, 0]}},
                      {"CameraTransation": {"Delay": 0}},
                      {"CameraPosition": {"Position": [0, 5, -8]}}]}}}})");
    GameConfig* c = GameConfig::Instance();
    ASSERT_NE(c, nullptr);
    const CameraPositionsData& p = c->Camera.CameraPositions;
    const CameraState* idle = p.GetCameraPosition(eGameState::Idle);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->CameraPosition.Position, engine::Vector3(0, 5, -8))
        << "the later of two equal keys";
    // The later value replaces the earlier one whole. The rotation of 10 from the first entry is
    // not merged in, so the default of zero remains.
    EXPECT_EQ(idle->CameraPosition.Rotation, engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(idle->CameraTransation.Delay, 0.3f);
    EXPECT_EQ(idle->CameraTransation.EaseType, 3);
    // A delay written as 0 is kept as 0. It is not taken for an absent field, which would give 0.3
    // as it does for Idle.
    EXPECT_FLOAT_EQ(p.GetCameraPosition(eGameState::Playing)->CameraTransation.Delay, 0);
    // A state without an entry gives null, so callers have to check before they use the framing.
    EXPECT_EQ(p.GetCameraPosition(eGameState::Completed), nullptr);
}

TEST_F(ConfigAssetTest, DebugModeNeedsBothSwitches) {
    struct Case {
        // The first three are the switches and the last two the expected answers. The grid needs
        // its own switch on top of debug mode, so it shows in the first case alone.
        bool enableDebug, developer, grid, debugMode, showGrid;
    } cases[] = {
        {true, true, true, true, true},      {true, true, false, true, false},
        {true, false, true, false, false},   {false, true, true, false, false},
        {false, false, false, false, false},
    };
    for (const Case& k : cases) {
        // The settings stay registered once found, so without a reset the later cases would still
        // see the first case's developer flag.
        Reset(dir.Path());
        Write("GameSettings.json",
              std::string(R"({"type": "GameSettings", "BuildSettings": {"IsDeveloperMode": )") +
                  (k.developer ? "true" : "false") + "}}");
        // Built directly, not read from a file, because two of the switches live in this record.
        // The developer flag comes from the settings asset written above.
        DebugVariablesEditor d;
        d.m_EnableDebug = k.enableDebug;
        d.m_ShowVisualGrid = k.grid;
        EXPECT_EQ(d.IsDebugMode(), k.debugMode) << k.enableDebug << k.developer << k.grid;
        EXPECT_EQ(d.ShowGrid(), k.showGrid) << k.enableDebug << k.developer << k.grid;
    }
}

TEST_F(ConfigAssetTest, EnemySettingsByType) {
    GamePlayVariablesEditor g;
    g.EnemyPistolSettings.Speed = 1;
    g.EnemyRifleSettings.Speed = 2;
    g.EnemyKnifeSettings.Speed = 3;
    g.EnemySwordAndShieldSettings.Speed = 4;
    EXPECT_FLOAT_EQ(g.GetEnemySettings(eEnemyType::Pistol).Speed, 1);
    EXPECT_FLOAT_EQ(g.GetEnemySettings(eEnemyType::Rifle).Speed, 2);
    EXPECT_FLOAT_EQ(g.GetEnemySettings(eEnemyType::Knife).Speed, 3);
    EXPECT_FLOAT_EQ(g.GetEnemySettings(eEnemyType::SwordAndShield).Speed, 4);
    // The tutorial enemy has no record of its own here and gets the pistol settings. A value
    // outside the enumeration takes the same path, so the call returns a usable record for it too.
    EXPECT_FLOAT_EQ(g.GetEnemySettings(eEnemyType::Tutorial).Speed, 1);
    EXPECT_FLOAT_EQ(g.GetEnemySettings(static_cast<eEnemyType>(42)).Speed, 1);
}

}  // namespace
