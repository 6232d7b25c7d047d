// The input manager: press, release, per-frame drag sampling with its dead
// zone and trailing anchor, the screen ratio and its fallback, controller
// action buttons during play, and the level events that end a press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/game_manager/level_source.h"
#include "framework/storage/storage_manager_base.h"
#include "input/input_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"
#include "tests/support/headless_world.h"
#include "tests/support/test_support.h"

using namespace QuillfenSDK;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives the input manager through real engine frames while a script supplies the pointer, keys
// and screen. A test calls Start, moves the pointer with Move, which also runs the frame that
// samples it, and then reads the drags or the recorded event names. Configuration, level source,
// settings store and input events are shared by the whole process, so the fixture sets them up
// before each test and undoes that afterwards. The assertion here stops the build if reordering
// the enumerators would change the meaning of stored numbers.
static_assert(int(QuillfenSDK::eInputType::Raycast) == 0 &&
                  int(QuillfenSDK::eInputType::UiDrag) == 1,
              "eInputType values are stored as these integers");

using NoLevels = testsupport::NoLevels;

// Members are built top to bottom and destroyed in reverse. The input system is built from the
// engine and must follow it; the level source and the store precede the engine so that they
// outlive it.
class InputManagerTest : public ::testing::Test {
  protected:
    // Sensitivity 1 leaves the screen ratio as the one factor on a drag, and LerpSpeed 0 freezes
    // the trailing anchor. The instance is dropped once the root points at this file, so the next
    // use of GameConfig cannot return values from an earlier test.
    InputManagerTest() {
        testsupport::WriteFile(dir.Path() / "GameConfig.json", R"({"type": "GameConfig",
            "Input": {"DragSensitivity": [1, 1], "InputThreshold": 0.1, "LerpSpeed": 0}})");
        engine::AssetDatabase::Global().SetRoot(dir.Path());
        GameConfig::ResetInstance();
        LevelSource::Install(&levels);
        StorageManagerBase::UseStore(&store);
    }
    ~InputManagerTest() override {
        // Listeners capture the fixture or locals of a test body, but the events outlive both.
        // They go first, before any member is torn down, or a later raise would call into dead
        // objects.
        for (auto& [event, token] : tokens)
            event->Remove(token);
        LevelSource::Install(nullptr);
        StorageManagerBase::UseStore(nullptr);
        GameConfig::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }

    // The manager on a screen of the given size and density, after one frame.
    InputManager* Start(int width = 700, int height = 1400, float dpi = 350) {
        // The scripted screen is in place, and one frame has run, before the manager exists, so it
        // cannot start from another size or density.
        script->SetScreen(width, height, dpi);
        engine.Frame();
        engine.GetScene().CreateObject("Input")->AddComponent<InputManager>();
        return InputManager::Instance();
    }
    void Move(float x, float y) {
        script->MovePointer({x, y});
        engine.Frame();
    }
    void Listen(InputManagerBase::InputEvent& e, std::string name) {
        tokens.emplace_back(&e, e.Add([this, name] { calls.push_back(name); }));
    }
    void Playing() { GameManager::Instance()->SetGameState(eGameState::Playing); }

    testsupport::TempDir dir;
    NoLevels levels;
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    engine::Engine engine;
    // The input system below takes ownership of this object. The raw pointer is kept to steer the
    // script and must not be deleted here.
    engine::ScriptedInput* script = new engine::ScriptedInput();
    engine::InputSystem input{engine, std::unique_ptr<engine::InputBackend>(script)};
    std::vector<std::string> calls;
    std::vector<std::pair<InputManagerBase::InputEvent*, engine::Event<>::Token>> tokens;
};

// Listeners run in the middle of a press or release, so the manager has to settle its state before
// it raises the event. The first press leaves a drag of (200 x 0.35, 300 x 0.7) = (70, 210),
// without which the zeros seen at the second press would prove nothing.
TEST_F(InputManagerTest, ListenersSeeZeroDragsAtPressAndAtRelease) {
    InputManager* im = Start();
    Move(100, 100);
    im->InputDown();
    Move(300, 400);
    ASSERT_GT(im->DragMagnitude(), 0);

    struct Seen {
        bool down;
        Vector2 drag, lerped, delta;
        Vector3 tap, touch;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({im->IsInputDown(), im->Drag(), im->DragLerped(), im->DeltaDrag(),
                        im->TapStartPosition(), im->TouchPosition()});
    };
    tokens.emplace_back(&InputManagerBase::OnPointerDown,
                        InputManagerBase::OnPointerDown.Add(look));
    tokens.emplace_back(&InputManagerBase::OnPointerUp, InputManagerBase::OnPointerUp.Add(look));

    im->InputDown();  // a second press restarts at the new point
    Move(350, 500);
    im->InputUp();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].drag, Vector2(0));
    EXPECT_EQ(seen[0].lerped, Vector2(0));
    EXPECT_EQ(seen[0].delta, Vector2(0));
    EXPECT_EQ(seen[0].tap, seen[0].touch);
    EXPECT_EQ(seen[0].tap, Vector3(300, 400, 0));
    EXPECT_FALSE(seen[1].down);
    EXPECT_EQ(seen[1].drag, Vector2(0));
    EXPECT_EQ(seen[1].lerped, Vector2(0));
    EXPECT_EQ(seen[1].delta, Vector2(0));
    EXPECT_EQ(im->TapStartPosition(), Vector3(300, 400, 0));  // kept after the release
    Move(10, 10);
    EXPECT_EQ(im->Drag2D(), Vector2(0));  // no sampling without a press

    im->InputUp();  // without a press: still cleared and raised
    EXPECT_EQ(seen.size(), 3u);
}

// The dead zone compares the squared distance in pixels, so with a limit of 0.035 it ends about
// 0.19 pixels from the press point. It silences Drag and Drag2D only; slow motion still reaches
// the other two values.
TEST_F(InputManagerTest, DeadZoneOnA350DpiScreenLeavesDeltaAndLerpedDrag) {
    InputManager* im = Start(700, 1400, 350);
    Move(200, 200);
    im->InputDown();
    Move(200.1f, 200);  // squared 0.01, below 0.1 x 0.35
    EXPECT_EQ(im->Drag(), Vector2(0));
    EXPECT_EQ(im->Drag2D(), Vector2(0));
    EXPECT_NEAR(im->DeltaDrag().x, 0.1f * 0.35f, 1e-4f);
    // LerpSpeed 0: the anchor stays at the press point, no dead zone.
    EXPECT_NEAR(im->DragLerped().x, 0.1f * 0.35f, 1e-4f);
    Move(200.1f, 200);
    // The delta is measured from the previous frame, so it is zero here although the pointer still
    // stands 0.1 away from the press point.
    EXPECT_EQ(im->DeltaDrag(), Vector2(0));
    Move(201, 200);  // squared 1: out of the dead zone
    EXPECT_NEAR(im->Drag2D().x, 1.0f, 1e-4f);
}

struct RatioCase {
    const char* name;
    int width, height;
    float dpi;
    Vector2 expected;
};
class ScreenRatioTest : public InputManagerTest, public ::testing::WithParamInterface<RatioCase> {};

// The x ratio is the density over 1000, and y is x times height over width: 350 on 700 by 1400
// gives 0.35 and 0.35 x 2 = 0.7. With no density or no width, both take 0.35.
TEST_P(ScreenRatioTest, DragsScaleByPixelsPerInchOfTheWidth) {
    const RatioCase& c = GetParam();
    InputManager* im = Start(c.width, c.height, c.dpi);
    Move(0, 0);
    im->InputDown();
    Move(10, 10);
    Vector2 d = im->Drag();
    EXPECT_NEAR(im->ScreenRatio.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(im->ScreenRatio.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(d.x, 10 * c.expected.x, 1e-4f);
    EXPECT_NEAR(d.y, 10 * c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenRatioTest,
    ::testing::Values(RatioCase{"NoDensity", 540, 960, 0, {0.35f, 0.35f}},
                      RatioCase{"Dense", 1080, 1920, 420, {0.42f, 0.42f * 1920 / 1080}},
                      RatioCase{"Dpi350", 700, 1400, 350, {0.35f, 0.7f}},
                      // A screen of no size would divide 0 by 0; it takes the fallback.
                      RatioCase{"NoPixelsNoDensity", 0, 0, 0, {0.35f, 0.35f}},
                      RatioCase{"NoWidth", 0, 960, 400, {0.35f, 0.35f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InputManagerTest, Drag3DOfADragToTheUpperRightAndSensitivity) {
    InputManager* im = Start(540, 960, 0);
    GameConfig::Instance()->Input.DragSensitivity = Vector2(2, 1);
    Move(100, 100);
    im->InputDown();
    Move(130, 140);
    Vector3 d = im->Drag3D();
    EXPECT_NEAR(d.x, 30 * 2 * 0.35f, 1e-4f);
    EXPECT_EQ(d.y, 0);
    EXPECT_NEAR(d.z, 40 * 0.35f, 1e-4f);
    EXPECT_NEAR(im->DragMagnitude(), glm::length(Vector2(d.x, d.z)), 1e-5f);
    // Drag2D stays in raw pixels: neither the sensitivity nor the ratio touches it, while Drag3D
    // turns the same motion into (21, 0, 14).
    EXPECT_EQ(im->Drag2D(), Vector2(30, 40));
    Vector3 delta = im->DeltaDrag3D();
    EXPECT_GT(delta.x, 0);
    EXPECT_GT(delta.z, 0);
}

// Each frame reports the distance to the anchor and then moves the anchor half of the way. It goes
// 0, 50, 75 while the pointer rests at 100, so the reported distances are 100, 50 and 25 before
// the ratio.
TEST_F(InputManagerTest, TrailingAnchorCatchesUpAtLerpSpeed) {
    InputManager* im = Start(540, 960, 0);
    GameConfig::Instance()->Input.LerpSpeed = 30;  // x 1/60 s: half way each frame
    Move(0, 0);
    im->InputDown();
    Move(100, 0);
    EXPECT_NEAR(im->DragLerped3D().x, 100 * 0.35f, 1e-3f);  // taken before the anchor moves
    Move(100, 0);
    EXPECT_NEAR(im->DragLerped().x, 50 * 0.35f, 1e-3f);
    Move(100, 0);
    EXPECT_NEAR(im->DragLerped().x, 25 * 0.35f, 1e-3f);
    EXPECT_NEAR(im->Drag().x, 100 * 0.35f, 1e-3f);  // the drag keeps the press point
}

TEST_F(InputManagerTest, ActionButtonsOnlyWhilePlayingAndOncePerFrame) {
    InputManager* im = Start();
    Listen(InputManager::OnActionButtonDown, "down");
    Listen(InputManager::OnActionButtonUp, "up");
    ASSERT_NE(GameManager::Instance()->GameState(), eGameState::Playing);
    script->PressKey(350);
    engine.Frame();
    script->ReleaseKey(350);
    engine.Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(im->IsUsingGamePad);

    Playing();
    // Six buttons going down in one frame raise a single event. Later a release raises "up" even
    // while other action buttons are still held, so the events do not mean that the first or last
    // button changed.
    for (int code : {350, 331, 330, 351, 370, 371})
        script->PressKey(code);
    engine.Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"down"});
    EXPECT_TRUE(im->IsUsingGamePad);
    // A release and a press in the same frame: up first.
    script->ReleaseKey(331);
    script->ReleaseKey(370);
    script->PressKey(10);  // not an action button
    engine.Frame();
    script->ReleaseKey(350);
    engine.Frame();
    script->PressKey(331);
    script->ReleaseKey(330);
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "up", "up", "down"}));

    im->SetEnabled(false);
    im->SetEnabled(true);
    EXPECT_FALSE(im->IsUsingGamePad);  // cleared whenever enabled
}

TEST_F(InputManagerTest, LevelStartOrContinueEndsAPressSilently) {
    InputManager* im = Start();
    Listen(InputManagerBase::OnPointerUp, "up");
    // The second round also shows that a new press works after the first was ended by an event.
    // The move to (200, 200) would bring the drag back if the manager still sampled.
    for (auto* event : {&GameManagerBase::OnLevelStarted, &GameManagerBase::OnLevelContinue}) {
        Move(10, 10);
        im->InputDown();
        Move(90, 90);
        event->Raise();
        EXPECT_FALSE(im->IsInputDown());
        EXPECT_EQ(im->Drag2D(), Vector2(0));
        Move(200, 200);
        EXPECT_EQ(im->Drag2D(), Vector2(0));
    }
    EXPECT_TRUE(calls.empty());

    // Disabled, it no longer listens; its values stay as they are.
    Move(10, 10);
    im->InputDown();
    Move(90, 90);
    im->SetEnabled(false);
    GameManagerBase::OnLevelStarted.Raise();
    EXPECT_TRUE(im->IsInputDown());
}

TEST_F(InputManagerTest, WithoutTheConfigurationAssetDefaultsApply) {
    // The new root holds no GameConfig.json, and the reset makes the next use look there. The log
    // capture must exist before Start to catch the report. The default x sensitivity has to be 1
    // for the drag to come out as 3.5.
    engine::AssetDatabase::Global().SetRoot(testsupport::TempDir().Path());
    GameConfig::ResetInstance();
    engine::LogCapture log;
    InputManager* im = Start(540, 960, 0);
    Move(0, 0);
    im->InputDown();
    Move(10, 0);
    EXPECT_NEAR(im->Drag().x, 10 * 0.35f, 1e-4f);
    EXPECT_TRUE(log.Contains("GameConfig"));
}

}  // namespace
