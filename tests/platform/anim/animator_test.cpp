// Animator parameters by name, triggers consumed by the pose driver, the
// driver's place in the frame, and the authored fields.

#include <gtest/gtest.h>

#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/time/time.h"

using namespace engine;

namespace {

// Sets and reads animator parameters directly, through a pose driver callback that engine frames
// invoke, and from declarations in authored data. A setter creates a parameter that does not exist
// yet, and from then on its type is fixed. ResetParameters rebuilds the set from the declarations.
// The object's name matters, because error messages quote it.
struct AnimatorTest : testing::Test {
    Engine engine;
    Animator* animator = engine.GetScene().CreateObject("Hero")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersOfEachTypeByName) {
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("AttackIndex", 2);
    animator->SetBool("Run", true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("AttackIndex"), 2);
    EXPECT_TRUE(animator->GetBool("Run"));
    // Never set: the zero value, and nothing is made by reading.
    EXPECT_FLOAT_EQ(animator->GetFloat("Jump"), 0);
    EXPECT_FALSE(animator->HasParameter("Jump"));
}

TEST_F(AnimatorTest, ATypeMismatchIsReportedOnceAndChangesNothing) {
    animator->SetBool("Run", true);
    LogCapture log;
    animator->SetFloat("Run", 3);
    animator->SetFloat("Run", 4);
    EXPECT_TRUE(animator->GetBool("Run"));
    // Reading with the wrong type gives zero and logs nothing further: the count below is still
    // one after two bad writes and this read.
    EXPECT_FLOAT_EQ(animator->GetFloat("Run"), 0);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "Animator on 'Hero': parameter 'Run' is a bool, not a float; the value is ignored");
}

TEST_F(AnimatorTest, TriggersStaySetUntilThePoseDriverConsumesThem) {
    std::vector<bool> punches;
    std::vector<float> steps;
    // The driver runs once a frame, and consuming returns the trigger's state and clears it. So
    // the first frame sees true, the second false, and the third false because the trigger was
    // reset before the frame.
    animator->SetPoseDriver([&](Animator& a, float dt) {
        punches.push_back(a.ConsumeTrigger("Punch"));
        steps.push_back(dt);
    });
    animator->SetTrigger("Punch");
    EXPECT_TRUE(animator->IsTriggerSet("Punch"));
    engine.Frame();
    engine.Frame();
    animator->SetTrigger("Punch");
    animator->ResetTrigger("Punch");
    engine.Frame();
    EXPECT_EQ(punches, (std::vector<bool>{true, false, false}));
    // The driver gets game time times the animator's speed.
    Time::SetTimeScale(0.5f);
    animator->m_Speed = 2;
    engine.Frame();
    // The step is 1/60 x 0.5 x 2, back at 1/60. With only one of the factors applied it would be
    // 1/120 or 1/30.
    EXPECT_NEAR(steps.back(), 1.0f / 60, 1e-6);
}

TEST_F(AnimatorTest, DriverRunsAfterThePerFrameCode) {
    struct Setter : Component {
        Animator* a = nullptr;
        // The value changes every frame, so a driver that ran before this update would read an
        // older number and fail the comparison.
        void OnUpdate() override { a->SetFloat("Speed", float(Time::FrameCount())); }
    };
    GameObject* go = engine.GetScene().CreateObject("driver");
    go->AddComponent<Setter>()->a = animator;
    float seen = -1;
    animator->SetPoseDriver([&](Animator& a, float) { seen = a.GetFloat("Speed"); });
    engine.Frame();
    EXPECT_FLOAT_EQ(seen, float(Time::FrameCount()));
}

TEST(AnimatorData, DeclaredParametersComeFromAuthoredData) {
    ComponentRegistry registry;
    RegisterAnimComponents(registry);
    const ComponentInfo* info = registry.Find("Animator");
    ASSERT_NE(info, nullptr);
    Engine engine;
    GameObject* go = engine.GetScene().CreateObject("Enemy");
    // The object is inactive so that attaching does not make the component live. The fields are
    // read before it is attached, and the object then takes ownership, which leaves the returned
    // pointer as the way to reach it.
    go->SetActive(false);
    auto made = info->Make();
    ReadContext ctx("enemy.json");
    ASSERT_TRUE(info->ReadFields(*made, Json::parse(R"({"m_Speed": 1.5, "m_Parameters": [
        {"Name": "EnemyRun", "Type": 2, "DefaultBool": true},
        {"Name": "AttackIndex", "Type": 1, "DefaultInt": 3},
        {"Name": "Stab", "Type": 3}]})"),
                                 ctx))
        << ctx.Error();
    auto* a = static_cast<Animator*>(go->AttachComponent(std::move(made), *info->type));
    // Read before the object is live: the declared defaults already hold.
    EXPECT_TRUE(a->GetBool("EnemyRun"));
    EXPECT_EQ(a->GetInteger("AttackIndex"), 3);
    EXPECT_FALSE(a->ConsumeTrigger("Stab"));
    EXPECT_FLOAT_EQ(a->m_Speed, 1.5f);
    a->SetInteger("AttackIndex", 1);
    a->SetFloat("Extra", 1);
    // Declared values return to their defaults, so AttackIndex goes from 1 back to 3, and
    // parameters made only by a setter are dropped.
    a->ResetParameters();
    EXPECT_EQ(a->GetInteger("AttackIndex"), 3);
    EXPECT_FALSE(a->HasParameter("Extra"));

    LogCapture log;
    Animator bad;
    // Each entry causes one error: an empty name, an unknown type and a repeated name. The first X
    // is kept as a float; had the later bool replaced it, the SetFloat below would be refused.
    bad.m_Parameters = {{"", AnimatorParameterType::Float},
                        {"X", AnimatorParameterType(9)},
                        {"X", AnimatorParameterType::Bool}};
    bad.ResetParameters();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("has type 9"));
    bad.SetFloat("X", 2);  // taken as a float
    EXPECT_FLOAT_EQ(bad.GetFloat("X"), 2);
}

}  // namespace
