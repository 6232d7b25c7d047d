// The restartable animators and the fire-on-enable tween components: a
// restart completes the running pop, part-way starts, movers restarting
// from their captured place, the return to initial values at every level
// reset, an endless glide back, a slide in from below the screen, the
// greyscale amount that follows slow motion, and a remover that waits.

#include "feedback/animators/animators.h"
#include "feedback/tweens/bw_effect.h"
#include "feedback/tweens/tween_prs.h"
#include "feedback/tweens/ui_tween.h"
#include "feedback/tweens/utility_components.h"
#include "framework/game_manager/game_manager_base.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/feedback/feedback_fixture.h"

using namespace feedbacktest;
using engine::Vector3;

namespace {

// Fires animation components and reads the transform, rectangle or material they drive after a
// span of simulated time. The scaler, mover and rotator wait for StartAnimation, so they can be
// set up on a live object. TweenPRS and UITween fire when their object is enabled, so those tests
// deactivate it first, fill in the fields and then activate it. Level reset reaches the movers
// through a static event, while the greyscale effect and the remover need nothing but passing
// frames.
class AnimatorsTest : public FeedbackFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(AnimatorsTest, ARestartedPopCompletesTheRunningOneFirst) {
    auto* scaler = Make<QuillfenSDK::UIScaler>();
    scaler->FinalScale = {1.2f, 1.2f, 1.2f};
    scaler->LoopCount = 2;
    scaler->LoopType = 1;  // yoyo
    scaler->Duration = 0.2f;
    scaler->StartAnimation();
    Frames(3);
    scaler->StopAnimation();  // completes: two yoyo loops end where they began
    ExpectNear(scaler->GetTransform().LocalScale(), {1, 1, 1});
    scaler->StartAnimation();
    // Six frames are half of the first 0.2 s loop, on the way from 1 to 1.2, so the scale has to
    // be clearly above 1.
    Frames(6);  // 0.1 s into the first loop
    EXPECT_GT(scaler->GetTransform().LocalScale().x, 1.05f);

    scaler->SetInitialScaleStart = true;
    scaler->InitialScale = {0.5f, 0.5f, 0.5f};
    // No frame runs before the check, so the initial scale of 0.5 has to be applied within the
    // call, even though a pop is still running.
    scaler->StartAnimation();
    EXPECT_LT(scaler->GetTransform().LocalScale().x, 0.6f);
}

TEST_F(AnimatorsTest, StartTimeStartsPartWayOnlyStrictlyInsideTheTween) {
    // StartTime is a share of the tween, not seconds: 0.5 puts the mover halfway to 2, at 1. Both
    // ends of the range, 0 and 1, start from the beginning.
    for (auto [start, expected] : {std::pair{0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}) {
        auto* mover = Make<QuillfenSDK::Mover>();
        mover->IsLocal = true;
        mover->Duration = 2;
        mover->FinalPosition = {2, 0, 0};
        mover->StartTime = start;
        engine.Frame();
        mover->StartAnimation();
        EXPECT_NEAR(mover->GetTransform().LocalPosition().x, expected, 1e-3f) << start;
        engine.GetScene().DestroyImmediate(&mover->GetGameObject());
    }
}

TEST_F(AnimatorsTest, MoversRestartFromTheirCapturedPlaceAndEveryLevelResetPutsThemBack) {
    engine::GameObject* go = engine.GetScene().CreateObject("Mover");
    // Placed before the mover is added, so that x = 1 is the place it captures.
    go->GetTransform().SetPosition({1, 0, 0});
    auto* mover = go->AddComponent<QuillfenSDK::Mover>();
    mover->FinalPosition = {5, 0, 0};
    mover->Duration = 1;
    mover->StartAnimation();
    Seconds(0.5f);
    // Restarted halfway through its second. The check that follows, with no frame between, shows
    // that it jumps back to 1 and does not carry on from where it stood.
    mover->StartAnimation();
    EXPECT_NEAR(go->GetTransform().Position().x, 1, 1e-4f);
    Seconds(0.5f);
    EXPECT_GT(go->GetTransform().Position().x, 2);

    auto* rotator = go->AddComponent<QuillfenSDK::Rotator>();
    rotator->IsLocal = true;
    rotator->FinalLocalRotation = {0, 720, 0};
    // Endless, so the rotator cannot have finished by itself when the reset comes.
    rotator->LoopCount = -1;
    rotator->StartAnimation();
    Seconds(0.3f);
    // The mover is 0.8 s into its 1 s and the rotator is looping, so the reset has to stop two
    // running tweens as well as put the object back.
    QuillfenSDK::GameManagerBase::OnLevelReset.Raise();
    ExpectNear(go->GetTransform().Position(), {1, 0, 0});
    EXPECT_NEAR(go->GetTransform().LocalEulerAngles().y, 0, 1e-2f);
    // A mover that was only put back and not stopped would have left x = 1 again by now.
    Seconds(0.3f);
    ExpectNear(go->GetTransform().Position(), {1, 0, 0});  // stopped until started again
}

TEST_F(AnimatorsTest, TweenPrsJumpsAndGlidesBackOverAndOver) {
    engine::GameObject* go = engine.GetScene().CreateObject("Bob");
    go->SetActive(false);
    auto* prs = go->AddComponent<TweenPRS>();
    prs->TargetPosition = {0, 1, 0};
    go->SetActive(true);
    // Enabling jumps straight to the target height 1; the glide then leads back down to 0.
    EXPECT_NEAR(go->GetTransform().LocalPosition().y, 1, 1e-4f);
    Seconds(0.25f);
    float mid = go->GetTransform().LocalPosition().y;
    EXPECT_GT(mid, 0.01f);
    EXPECT_LT(mid, 0.99f);
    // Together 0.5 s and one frame. By then a single pass would rest near 0, so a height above 0.9
    // means that a new one has begun.
    Seconds(0.25f + 1.0f / 60);
    EXPECT_GT(go->GetTransform().LocalPosition().y, 0.9f) << "the second pass starts from the top";
}

TEST_F(AnimatorsTest, AUiTweenSlidesInFromAScreenHeightBelow) {
    renderer.SetSize(1080, 1920);
    engine::GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine.GetScene().CreateObject("Panel");
    go->GetTransform().SetParent(&canvas->GetTransform(), false);
    go->SetActive(false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // The resting place is set before the object is activated, because the slide ends where the
    // panel stood when the tween fired.
    rect->SetAnchoredPosition({10, 20});
    auto* tween = go->AddComponent<UITween>();
    // Measured in screen heights: -1 on a 1920 high screen starts the panel at 20 - 1920 = -1900.
    // The zero in x leaves the 10 alone.
    tween->StartPosition = {0, -1, 0};
    tween->EaseType = 1;
    go->SetActive(true);
    EXPECT_NEAR(rect->AnchoredPosition().y, 20 - 1920, 1e-3f);
    Seconds(1.05f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 20, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 10, 1e-3f);
}

TEST_F(AnimatorsTest, TheGreyscaleFollowsSlowMotionAndSkipsItsPassAtFullSpeed) {
    engine::GameObject* go = engine.GetScene().CreateObject("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* bw = go->AddComponent<BWEffect>();
    // The amount is one minus the time scale, with a ceiling of 0.5: 0.7 gives 0.3, while 0.2
    // would give 0.8 and stops at 0.5.
    for (auto [scale, amount] : {std::pair{1.0f, 0.0f}, {0.7f, 0.3f}, {0.2f, 0.5f}}) {
        engine::Time::SetTimeScale(scale);
        engine.Frame();
        EXPECT_NEAR(bw->intensity, amount, 1e-5f);
        EXPECT_EQ(camera->EffectEnabled(), amount != 0);
        EXPECT_NEAR(camera->EffectMaterial()->GetFloat(BWEffect::kBlendProperty), amount, 1e-5f);
    }
    // The time scale is static and outlives the loop, so full speed is put back.
    engine::Time::SetTimeScale(1);
}

TEST_F(AnimatorsTest, ARemoverWaitsItsDelayAndWithoutOneNeverRemoves) {
    auto* timed = Make<QuillfenSDK::Extentions::Destroyer>("Timed");
    timed->m_Delay = 0.5f;
    auto* zero = Make<QuillfenSDK::Extentions::Destroyer>("Zero");
    zero->m_Delay = 0;
    // A Ref turns false once its object is gone, so it can still be asked after the removal, when
    // the raw pointers must not be used.
    engine::Ref<engine::GameObject> a(&timed->GetGameObject()), b(&zero->GetGameObject());
    Seconds(0.4f);
    EXPECT_TRUE(a);
    Seconds(0.2f);
    EXPECT_FALSE(a);
    // A delay of 0 means never, not at once: the object is still there after 2.6 s in all.
    Seconds(2);
    EXPECT_TRUE(b);
}

}  // namespace
