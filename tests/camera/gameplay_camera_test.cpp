// The game's camera: follow the hero outside play or without the offset,
// frame the hero with the nearest living enemy (tap aiming) or with the aim
// target (drag aiming), and zoom with the aim range while the finger is held.

#include "tests/camera/camera_fixture.h"

#include "framework/config/player_variables_editor.h"
#include "gameplay/enemies/enemy_ranged.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "input/input_manager.h"

using namespace cameratest;
using engine::Vector3;

namespace {

// Checks what the rig aims at by letting it take one follow step from the origin and comparing the
// landing point with OneStepTowards. ConfigFor splices the input type into a config without state
// framings, so no framing transition mixes with follow and zoom; its text lives in a static string
// that keeps the returned pointer valid until the next call overwrites it. Play then builds the
// rig, level, hero and enemies and registers them with the game manager. GameplayCameraTest runs
// with input type 0 for tap aiming, DragCameraTest with 1 for drag aiming.
const char* ConfigFor(const char* inputType) {
    static std::string text;
    text = std::string(R"({"type": "GameConfig", "Input": {"InputType": )") + inputType +
           R"(}, "Camera": {"CameraMouvements": {"MouvementSpeed": 5},
               "ZoomData": {"ZoomSpeedIn": 2, "MinZoom": -6.6, "MaxZoom": -10},
               "CameraPositions": {"CameraPositions": {"keyData": [], "valueData": []}}}})";
    return text.c_str();
}

class GameplayCameraTest : public CameraFixture {
  protected:
    explicit GameplayCameraTest(const char* inputType = "0")
        : CameraFixture(ConfigFor(inputType)) {}

    // A level with the hero at the origin and enemies at the given places;
    // their objects stay inactive: only their places and flags count here.
    CameraBehaviour* Play(std::initializer_list<Vector3> enemies, bool playing = true) {
        // MakeRig runs a frame, so it comes before the level and hero exist and before the rig is
        // placed.
        CameraBehaviour* rig = MakeRig();
        rig->Offset = true;
        rig->GetTransform().SetPosition({0, 0, 0});
        engine::Scene& scene = engine.GetScene();
        engine::GameObject* levelObject = scene.CreateObject("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Level>();
        engine::GameObject* heroObject = scene.CreateObject("Hero");
        heroObject->SetActive(false);
        hero = heroObject->AddComponent<PlayerBehavior>();
        level->Player = hero;
        for (const Vector3& p : enemies) {
            engine::GameObject* e = scene.CreateObject("Enemy");
            e->SetActive(false);
            e->GetTransform().SetPosition(p);
            level->Enemies.push_back(e->AddComponent<Enemy_Ranged>());
        }
        auto* gm = QuillfenSDK::GameManager::Instance();
        // Level and hero are registered before the state changes, so whatever reacts to Playing
        // already finds them.
        gm->CurrentLevel = level;
        gm->Player = hero;
        if (playing) gm->SetGameState(eGameState::Playing);
        // OneStepTowards holds only for a step that starts at the origin, so the place is set
        // last.
        rig->GetTransform().SetPosition({0, 0, 0});
        return rig;
    }
    // Where one step of the follow from the origin lands, towards `target`.
    static Vector3 OneStepTowards(const Vector3& target) { return target * (5.0f / 60.0f); }

    // Null until Play has run; a further Play points both at new objects.
    Level* level = nullptr;
    PlayerBehavior* hero = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(GameplayCameraTest, WithoutAHeroTheCameraStaysPut) {
    CameraBehaviour* rig = MakeRig();
    rig->Offset = true;
    rig->GetTransform().SetPosition({1, 2, 3});
    // Neither a level nor a hero has been set up here. The comparison is exact because no follow
    // step at all may happen.
    Frames(5);
    EXPECT_EQ(rig->GetTransform().Position(), Vector3(1, 2, 3));
}

TEST_F(GameplayCameraTest, TapAimingFramesTheNearestLivingEnemyWithinRange) {
    struct Case {
        const char* what;
        std::initializer_list<Vector3> enemies;
        float share;
        Vector3 framing;
    };
    // Squared distances below 999 count; the earlier enemy wins a tie.
    Case cases[] = {
        {"one enemy 10 away", {{10, 0, 0}}, 0.5f, {5, 0, 0}},
        {"only enemy 32 away", {{32, 0, 0}}, 0.5f, {0, 0, 0}},
        {"nearest of two", {{0, 0, 20}, {0, 0, -8}}, 0.5f, {0, 0, -4}},
        {"a tie", {{6, 0, 0}, {-6, 0, 0}}, 0.5f, {3, 0, 0}},
        {"share above one", {{10, 0, 0}}, 1.5f, {10, 0, 0}},
    };
    // The framing is the hero's place plus the share of the way to the chosen enemy. At 32 away
    // the square is 1024, over the limit, so the hero alone is framed. With enemies at 20 and 8,
    // the nearer gives half of -8, which is -4. A share of 1.5 is held at 1 and frames the enemy
    // itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraBehaviour* rig = Play(c.enemies);
        static_cast<CameraBehaviour*>(rig)->m_OffsetPurcentage = c.share;
        Frames(1);
        ExpectNear(rig->GetTransform().Position(), OneStepTowards(c.framing));
        // Only the rig is destroyed. Earlier levels may stay in the scene, since the next Play
        // makes its own level the current one.
        engine.GetScene().DestroyImmediate(&rig->GetGameObject());
    }
}

TEST_F(GameplayCameraTest, ADeadEnemyIsLeftOutAndOutsidePlayTheHeroIsFollowed) {
    CameraBehaviour* rig = Play({{4, 0, 0}, {0, 0, 10}});
    // The dead enemy is the nearer, 4 against 10. Left out, it gives way to the other, and half of
    // 10 is the expected 5.
    level->Enemies[0].Get()->IsDead = true;
    Frames(1);
    ExpectNear(rig->GetTransform().Position(), OneStepTowards({0, 0, 5}));

    QuillfenSDK::GameManager::Instance()->SetGameState(eGameState::Completed);
    hero->GetTransform().SetPosition({0, 0, 6});
    rig->GetTransform().SetPosition({0, 0, 0});
    Frames(1);
    ExpectNear(rig->GetTransform().Position(), OneStepTowards({0, 0, 6}));

    rig->Offset = false;  // without the offset: the hero, in play too
    // Back in play with a living enemy at 10 and the hero at 6, an applied offset would aim at 8.
    // Landing on the step towards 6 shows that the switch alone decides.
    QuillfenSDK::GameManager::Instance()->SetGameState(eGameState::Playing);
    rig->GetTransform().SetPosition({0, 0, 0});
    Frames(1);
    ExpectNear(rig->GetTransform().Position(), OneStepTowards({0, 0, 6}));
}

class DragCameraTest : public GameplayCameraTest {
  protected:
    DragCameraTest() : GameplayCameraTest("1") {}
};

TEST_F(DragCameraTest, AHeldFingerFramesTheAimTargetAndZoomsWithTheRangeThenReleaseZoomsBack) {
    CameraBehaviour* rig = Play({{3, 0, 0}});
    engine::Transform& zoom = *rig->ZoomTransform.Get();
    zoom.SetLocalPosition({0, 0, -6.6f});
    // The aim target lies at z = 12, and half the way there is the framing at 6. The enemy at x =
    // 3 must not draw the camera sideways.
    hero->m_LaunchData = KinematicEquation::LaunchData({0, 5, 5}, 1, {0, 0, 12});
    const QuillfenSDK::PlayerVariablesEditor defaults;
    hero->AimRange = defaults.MinAimRange + defaults.MaxAimRange;  // a range share of 1
    QuillfenSDK::InputManager::Instance()->InputDown();
    Frames(1);
    ExpectNear(rig->GetTransform().Position(), OneStepTowards({0, 0, 6}));
    // ZoomSpeedIn 2 over a 1/60 s frame closes a thirtieth of the gap, so the first step goes from
    // -6.6 to about -6.713.
    float k = 2.0f / 60.0f;
    EXPECT_NEAR(zoom.LocalPosition().z, -6.6f + (-10 + 6.6f) * k, 1e-4f);
    // The gap shrinks by a thirtieth per frame. After 300 frames about 0.0001 of the 3.4 units is
    // left, within the tolerance.
    Frames(300);
    EXPECT_NEAR(zoom.LocalPosition().z, -10, 1e-3f);

    QuillfenSDK::InputManager::Instance()->InputUp();
    rig->GetTransform().SetPosition({0, 0, 0});
    // With the finger up the framing is the hero again, who stands at the origin, so a rig placed
    // there must not move.
    Frames(1);
    ExpectNear(rig->GetTransform().Position(), {0, 0, 0});  // back on the hero
    Frames(300);
    EXPECT_NEAR(zoom.LocalPosition().z, -6.6f, 1e-3f);

    // Outside play the zoom keeps its distance.
    zoom.SetLocalPosition({0, 0, -8});
    // -8 lies between the two zoom limits, so a drift towards either would show.
    QuillfenSDK::GameManager::Instance()->SetGameState(eGameState::Completed);
    Frames(30);
    EXPECT_EQ(zoom.LocalPosition().z, -8);
}

}  // namespace
