// The pose driver: each parameter type brings its part to the pose and back,
// triggers hold then release and are consumed, swings oscillate, channels on
// one part add up, copies find their own parts, and a missing part is
// reported once.

#include <gtest/gtest.h>

#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/anim/pose_driver.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/time/clock.h"

using namespace engine;

namespace {

struct PoseDriverTest : testing::Test {
    // Copies go through the registered field tables.
    PoseDriverTest() { RegisterAnimComponents(ComponentRegistry::Global()); }
    Engine engine{std::make_unique<HeadlessClock>(0.02)};
    GameObject* model = engine.GetScene().CreateObject("Model");
    GameObject* arm = engine.GetScene().CreateObject("Arm", &model->GetTransform());
    Animator* animator = model->AddComponent<Animator>();

    PoseDriver* Driver(std::vector<PoseChannel> channels) {
        model->SetActive(false);
        auto* d = model->AddComponent<PoseDriver>();
        d->m_Channels = std::move(channels);
        model->SetActive(true);
        return d;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    float ArmAngle() const {
        return math::Angle(arm->GetTransform().LocalRotation(), {1, 0, 0, 0});
    }
};

PoseChannel Raise(const std::string& parameter, AnimatorParameterType type) {
    PoseChannel c;
    c.Parameter = parameter;
    c.Type = type;
    c.Part = "Arm";
    c.Rotation = {-90, 0, 0};
    c.Rate = 20;
    return c;
}

TEST_F(PoseDriverTest, EachParameterTypeDrivesItsPartToThePoseAndBack) {
    arm->GetTransform().SetLocalPosition({0.3f, 1, 0});
    struct Case {
        AnimatorParameterType type;
        std::function<void(bool)> set;
    } cases[] = {
        {AnimatorParameterType::Bool, [&](bool on) { animator->SetBool("P", on); }},
        {AnimatorParameterType::Float, [&](bool on) { animator->SetFloat("P", on ? 3.0f : 0.0f); }},
        {AnimatorParameterType::Int, [&](bool on) { animator->SetInteger("P", on ? 1 : 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        animator->ResetParameters();
        PoseDriver* d = Driver({Raise("P", c.type)});
        Frames(2);
        EXPECT_NEAR(ArmAngle(), 0, 0.01f);
        c.set(true);
        Frames(30);
        EXPECT_NEAR(ArmAngle(), 90, 0.5f);
        EXPECT_NEAR(d->Weight(0), 1, 0.01f);
        c.set(false);
        Frames(30);
        EXPECT_NEAR(ArmAngle(), 0, 0.5f);
        // The rest pose is kept: position untouched by a rotation channel.
        EXPECT_TRUE(math::Approximately(arm->GetTransform().LocalPosition(), {0.3f, 1, 0}));
        engine.GetScene().DestroyImmediate(d);
    }
}

TEST_F(PoseDriverTest, TriggerHoldsThenReleasesAndIsConsumed) {
    PoseChannel stab = Raise("Stab", AnimatorParameterType::Trigger);
    stab.Rate = 50;  // at once
    stab.Hold = 0.2f;
    Driver({stab});
    animator->SetTrigger("Stab");
    Frames(5);
    EXPECT_FALSE(animator->IsTriggerSet("Stab"));
    EXPECT_NEAR(ArmAngle(), 90, 1.0f);
    Frames(15);
    EXPECT_NEAR(ArmAngle(), 0, 1.0f);
}

TEST_F(PoseDriverTest, SwingsOscillateAndChannelsOnOnePartAddUp) {
    PoseChannel swing = Raise("Run", AnimatorParameterType::Bool);
    swing.Rotation = {40, 0, 0};
    swing.Rate = 50;
    swing.CycleHz = 1;
    PoseChannel lift;
    lift.Parameter = "Run";
    lift.Part = "Arm";
    lift.Position = {0, 0.5f, 0};
    lift.Rate = 50;
    Driver({swing, lift});
    animator->SetBool("Run", true);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 50; ++i) {  // one second: a whole cycle
        Frames(1);
        const float x = math::EulerAngles(arm->GetTransform().LocalRotation()).x;
        const float signedX = x > 180 ? x - 360 : x;
        lo = std::min(lo, signedX);
        hi = std::max(hi, signedX);
    }
    EXPECT_LT(lo, -35.0f);
    EXPECT_GT(hi, 35.0f);
    EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 0.5f, 0.01f);
}

TEST_F(PoseDriverTest, AtRestNothingIsWrittenAndParametersMadeLaterStillDrive) {
    arm->GetTransform().SetLocalPosition({0.3f, 1, 0});
    Driver({Raise("Late", AnimatorParameterType::Bool)});
    Frames(3);  // "Late" does not exist yet and reads false
    const uint32_t changes = arm->GetTransform().ChangeCount();
    Frames(10);
    EXPECT_EQ(arm->GetTransform().ChangeCount(), changes) << "a part at rest is left alone";
    // Moved by someone else: back to the pose at the next update.
    arm->GetTransform().SetLocalPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(arm->GetTransform().LocalPosition(), Vector3(0.3f, 1, 0));

    // Parameters made after the driver first looked, in front of its own,
    // and the declarations applied again (which drops undeclared ones).
    animator->SetFloat("Other", 1);
    animator->SetBool("Late", true);
    Frames(30);
    EXPECT_NEAR(ArmAngle(), 90, 0.5f);
    animator->ResetParameters();
    Frames(30);
    EXPECT_NEAR(ArmAngle(), 0, 0.5f);
    animator->SetBool("Late", true);  // now first, where it was second
    Frames(30);
    EXPECT_NEAR(ArmAngle(), 90, 0.5f);
}

TEST_F(PoseDriverTest, CopiesPoseTheirOwnPartsAndAMissingPartIsReportedOnce) {
    Driver({Raise("Aim", AnimatorParameterType::Bool)});
    GameObject* copy = engine.GetScene().Instantiate(*model);
    copy->GetComponent<Animator>()->SetBool("Aim", true);
    Frames(30);
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);  // the original's arm stays
    Transform* copiedArm = copy->GetTransform().Find("Arm");
    EXPECT_NEAR(math::Angle(copiedArm->LocalRotation(), {1, 0, 0, 0}), 90, 0.5f);

    GameObject* other = engine.GetScene().CreateObject("Other");
    other->SetActive(false);
    other->AddComponent<Animator>();
    PoseChannel lost = Raise("Aim", AnimatorParameterType::Bool);
    lost.Part = "Nowhere/Arm";
    other->AddComponent<PoseDriver>()->m_Channels = {lost};
    LogCapture log;
    other->SetActive(true);
    Frames(10);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Nowhere/Arm"));
}

}  // namespace
