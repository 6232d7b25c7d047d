// Contact and trigger reports: who hears what, when, and that resting
// contacts stay quiet.

#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

enum class Shape { Ball, Box, Capsule };

// Runs its tests once for each shape, as each makes contact points in its own way.
class RestingTest : public PhysicsTest, public ::testing::WithParamInterface<Shape> {};

// A body dropped from y 3 must report its landing once to both sides, then only stays, even while
// it settles and falls asleep.
TEST_P(RestingTest, FallingBodyComesToRestWithOneEnterAndNoExit) {
    GameObject* ground = Ground();
    auto* groundEvents = ground->AddComponent<Recorder>();
    GameObject* body = Object("Body", {0, 3, 0});
    // Distance from the body's centre to its lowest point, and so the height at which it should
    // rest. The ball and the unit box share 0.5; the capsule lies on its side, so its radius
    // counts and not its height.
    float halfHeight = 0.5f;
    switch (GetParam()) {
        case Shape::Ball:
            Ball(body, 0.5f);
            break;
        case Shape::Box:
            Box(body, {1, 1, 1});
            break;
        case Shape::Capsule: {
            auto* c = body->AddComponent<CapsuleCollider>();
            c->SetRadius(0.3f);
            c->SetHeight(1.6f);
            c->SetDirection(0);  // lying along X, so it rests
            halfHeight = 0.3f;
            break;
        }
    }
    Rigidbody* rb = Body(body);
    auto* events = body->AddComponent<Recorder>();

    Steps(400);  // 8 s: lands, settles and falls asleep

    EXPECT_EQ(events->Changes(), std::vector<std::string>{"collision enter Ground"});
    EXPECT_EQ(groundEvents->Changes(), std::vector<std::string>{"collision enter Body"});
    // The fall of 2.5 takes about 0.71 s, some 36 of the 400 steps. More than 250 stays means that
    // the reports go on through most of the rest.
    EXPECT_GT(events->Count("collision stay Ground"), 250);
    EXPECT_NEAR(body->GetTransform().Position().y, halfHeight, 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    ASSERT_FALSE(events->lastContacts.empty());
    // Contacts are told from the listener's side: thisCollider is its own, and the normal points
    // from the other collider towards it, here up from the ground.
    const ContactPoint& p = events->lastContacts[0];
    EXPECT_TRUE(math::Approximately(p.normal, {0, 1, 0}, 1e-3f));
    EXPECT_NEAR(p.point.y, 0.0f, 0.03f);
    EXPECT_EQ(p.otherCollider, ground->GetComponent<Collider>());
    EXPECT_EQ(p.thisCollider, body->GetComponent<Collider>());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestingTest,
                         ::testing::Values(Shape::Ball, Shape::Box, Shape::Capsule));

// The zone reaches from y -0.5 to 0.5 and the ball has a radius of 0.25, so they overlap while the
// ball's centre is between 0.75 and -0.75. That takes several steps, enough for at least one stay
// between the enter and the exit.
TEST_F(PhysicsTest, BodyFallingThroughTriggerEntersOnceAndExitsOnce) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {4, 1, 4}, true);
    auto* zoneEvents = zone->AddComponent<Recorder>();
    GameObject* ball = Object("Ball", {0, 3, 0});
    Ball(ball, 0.25f);
    Body(ball);
    auto* ballEvents = ball->AddComponent<Recorder>();

    Steps(100);

    EXPECT_LT(ball->GetTransform().Position().y, -3.0f);  // a trigger stops nothing
    // Changes() leaves out the stays, which is why they are counted separately below.
    EXPECT_EQ(zoneEvents->Changes(),
              (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballEvents->Changes(),
              (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_GE(zoneEvents->Count("trigger stay Ball"), 1);
}

// Which pairs report what: two overlapping unit boxes of each kind, no gravity.
enum Kind {
    StaticSolid,
    StaticTrigger,
    KinematicSolid,
    KinematicTrigger,
    DynamicSolid,
    DynamicTrigger
};
struct RuleCase {
    Kind a, b;
    const char* expected;  // what A hears first: "collision", "trigger" or ""
};

class PairRulesTest : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {
  protected:
    // Builds one side of a pair. The static kinds match neither of the two body lines and so keep
    // a bare collider. The recorder goes on before the first step, so it hears the pair from the
    // start.
    Recorder* Make(const char* name, Kind kind, float x) {
        GameObject* go = Object(name, {x, 0, 0});
        Box(go, {1, 1, 1},
            kind == StaticTrigger || kind == KinematicTrigger || kind == DynamicTrigger);
        if (kind == KinematicSolid || kind == KinematicTrigger) Body(go, true);
        if (kind == DynamicSolid || kind == DynamicTrigger) Body(go, false, false);
        return go->AddComponent<Recorder>();
    }
};

// The boxes are 1 wide and 0.5 apart, so they overlap from the first step. Solid dynamic ones may
// be pushed apart during the three steps, which does not matter, as only the first report is
// looked at.
TEST_P(PairRulesTest, ReportsFollowTheKindsOfBoth) {
    const RuleCase& c = GetParam();
    Recorder* a = Make("A", c.a, 0);
    Recorder* b = Make("B", c.b, 0.5f);
    Steps(3);
    // The first word of a report is its kind: "trigger enter B" gives "trigger". Hearing nothing
    // gives an empty string, which is what the table expects for silent pairs.
    std::string heardA = a->calls.empty() ? "" : a->calls[0].substr(0, a->calls[0].find(' '));
    std::string heardB = b->calls.empty() ? "" : b->calls[0].substr(0, b->calls[0].find(' '));
    EXPECT_EQ(heardA, c.expected);
    EXPECT_EQ(heardB, c.expected);  // both sides always hear the same
    if (!a->calls.empty()) {
        EXPECT_EQ(a->calls[0], std::string(c.expected) + " enter B");
    }
}

// The table comes down to two rules. A collision needs two solids, at least one of them dynamic. A
// trigger report needs a trigger on at least one side and a body, kinematic or dynamic, on at
// least one side. Other pairs stay silent even though they overlap.
INSTANTIATE_TEST_SUITE_P(Kinds, PairRulesTest,
                         ::testing::Values(RuleCase{StaticSolid, StaticSolid, ""},
                                           RuleCase{StaticSolid, StaticTrigger, ""},
                                           RuleCase{StaticTrigger, StaticTrigger, ""},
                                           RuleCase{StaticSolid, KinematicSolid, ""},
                                           RuleCase{KinematicSolid, KinematicSolid, ""},
                                           RuleCase{StaticSolid, DynamicSolid, "collision"},
                                           RuleCase{KinematicSolid, DynamicSolid, "collision"},
                                           RuleCase{DynamicSolid, DynamicSolid, "collision"},
                                           RuleCase{StaticTrigger, KinematicSolid, "trigger"},
                                           RuleCase{StaticSolid, KinematicTrigger, "trigger"},
                                           RuleCase{StaticTrigger, DynamicSolid, "trigger"},
                                           RuleCase{KinematicTrigger, KinematicSolid, "trigger"},
                                           RuleCase{KinematicTrigger, DynamicTrigger, "trigger"},
                                           RuleCase{DynamicTrigger, StaticSolid, "trigger"},
                                           RuleCase{StaticTrigger, DynamicTrigger, "trigger"}));

// Bullet drops a moving body's contact points for a step now and then (a
// ball rolling along the ground does so about once a turn).
TEST_P(RestingTest, ABodyRollingOrSlidingAlongTheGroundKeepsOneContact) {
    Ground();
    GameObject* body = Object("Body", {0, 0.5f, -8});
    if (GetParam() == Shape::Ball) Ball(body, 0.5f);
    if (GetParam() == Shape::Box) Box(body, {1, 1, 1});
    if (GetParam() == Shape::Capsule) {
        body->AddComponent<CapsuleCollider>()->SetHeight(1);  // upright, as the hero
        body->GetTransform().SetPosition({0, 0.5f, -8});
    }
    Rigidbody* rb = Body(body);
    // Without this the box and the capsule could tip over. They are meant to slide upright, while
    // the ball stays free to roll.
    if (GetParam() != Shape::Ball) rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
    auto* events = body->AddComponent<Recorder>();
    // Lets the body settle first, so that its one enter belongs to the landing and not to the
    // push.
    Steps(20);
    rb->SetVelocity({0, 0, 6});
    Steps(200);
    EXPECT_GT(body->GetTransform().Position().z, -4.0f);  // it did go
    // A step without contact points must not count as parting, or the list would hold an exit and
    // a second enter.
    EXPECT_EQ(events->Changes(), std::vector<std::string>{"collision enter Ground"});
}

// The zone spans x 4 to 6 and the mover is 1 wide, so they overlap while the mover's centre is
// between 3.5 and 6.5. Moving 0.5 a step, it is inside for about six steps and ends at 9.5, well
// clear.
TEST_F(PhysicsTest, KinematicColliderMovedByItsTransformTriggersOverlaps) {
    GameObject* zone = Object("Zone", {5, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto* zoneEvents = zone->AddComponent<Recorder>();
    GameObject* mover = Object("Mover", {0, 0, 0});
    Box(mover, {1, 1, 1});
    Body(mover, true);
    auto* moverEvents = mover->AddComponent<Recorder>();

    std::vector<std::string> timeline;
    for (int i = 0; i < 20; ++i) {
        mover->GetTransform().SetPosition({0.5f * float(i), 0, 0});
        Steps(1);
        EXPECT_NEAR(mover->GetTransform().Position().x, 0.5f * float(i),
                    1e-6f);  // not moved by physics
    }
    EXPECT_EQ(zoneEvents->Changes(),
              (std::vector<std::string>{"trigger enter Mover", "trigger exit Mover"}));
    EXPECT_EQ(moverEvents->Changes(),
              (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
}

// Leaving the world ends a pair without an exit, and coming back starts a new one: the ball must
// be heard with an enter again, not with a stay as if it had never left.
TEST_F(PhysicsTest, ContactsOfADeactivatedObjectStopAndResumeWhenActiveAgain) {
    GameObject* ground = Ground();
    auto* groundEvents = ground->AddComponent<Recorder>();
    GameObject* ball = Object("Ball", {0, 0.5f, 0});
    Ball(ball, 0.5f);
    Body(ball);
    Steps(10);
    ASSERT_EQ(groundEvents->Changes(), std::vector<std::string>{"collision enter Ball"});

    ball->SetActive(false);
    // The ground has only a collider, so the ball's body was the only one.
    EXPECT_EQ(world.BodyCount(), 0u);
    groundEvents->calls.clear();
    Steps(10);
    EXPECT_TRUE(groundEvents->calls.empty());  // ended without an exit: the ball left the world

    ball->SetActive(true);
    Steps(5);
    EXPECT_EQ(groundEvents->Changes(), std::vector<std::string>{"collision enter Ball"});

    GetScene().DestroyImmediate(ball);
    groundEvents->calls.clear();
    Steps(5);
    EXPECT_TRUE(groundEvents->calls.empty());
    // Only the ground's collider is left: destroying the ball took its collider out of the world
    // too.
    EXPECT_EQ(world.ColliderCount(), 1u);
}

// A ball asleep on a crate, and what then happens to the crate.
enum class Support {
    ColliderOff,
    Deactivated,
    Destroyed,
    MovedAway,
    DynamicDeactivated,
    DynamicMovedAway,
    AncestorMovedAway
};
// Each value is one way to take the crate from under the ball. The two Dynamic ones give the crate
// a body of its own, the others leave it static.
class SupportTest : public PhysicsTest, public ::testing::WithParamInterface<Support> {};

// A sleeping body is not simulated, so the ball would hang in the air at 1.5 unless the loss of
// its support wakes it. Each case removes the crate in its own way and expects the same fall.
TEST_P(SupportTest, ASleepingBodyFallsWhenWhatItRestsOnGoes) {
    Ground();
    GameObject* crate = Object("Crate", {0, 0.5f, 0});
    BoxCollider* box = Box(crate, {1, 1, 1});
    if (GetParam() == Support::DynamicDeactivated || GetParam() == Support::DynamicMovedAway)
        Body(crate);
    GameObject* holder = Object("Holder", {0, 0, 0});
    // Makes the chain Holder, Shelf, Crate. Moving the holder then moves the crate without its own
    // transform, or even its parent's, being set.
    if (GetParam() == Support::AncestorMovedAway)
        crate->GetTransform().SetParent(
            &GetScene().CreateObject("Shelf", &holder->GetTransform())->GetTransform());
    GameObject* ball = Object("Ball", {0, 1.5f, 0});
    Ball(ball, 0.5f);
    Rigidbody* rb = Body(ball);
    Steps(300);
    // Asserted, not just expected: if the ball were still awake it would fall anyway, and the rest
    // would prove nothing.
    ASSERT_TRUE(rb->IsSleeping());
    // The crate's top is at 1 and the ball's radius is 0.5.
    ASSERT_NEAR(ball->GetTransform().Position().y, 1.5f, 0.05f);

    switch (GetParam()) {
        case Support::ColliderOff:
            box->SetEnabled(false);
            break;
        case Support::Deactivated:
        case Support::DynamicDeactivated:
            crate->SetActive(false);
            break;
        case Support::Destroyed:
            GetScene().DestroyImmediate(crate);
            break;
        case Support::MovedAway:
        case Support::DynamicMovedAway:
            crate->GetTransform().SetPosition({10, 0.5f, 0});
            break;
        case Support::AncestorMovedAway:
            holder->GetTransform().SetPosition({10, 0, 0});
            break;
    }
    // Falling by the crate's height of 1 takes about 0.45 s, or 23 steps. The rest is time to
    // settle.
    Steps(100);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);  // down on the ground
}

INSTANTIATE_TEST_SUITE_P(Ways, SupportTest,
                         ::testing::Values(Support::ColliderOff, Support::Deactivated,
                                           Support::Destroyed, Support::MovedAway,
                                           Support::DynamicDeactivated, Support::DynamicMovedAway,
                                           Support::AncestorMovedAway));

// Neither the static zone nor the sleeping ball moves by itself, yet the overlap has to be found,
// both for a trigger created around the ball and for one moved onto it later.
TEST_F(PhysicsTest, AStaticTriggerPlacedOverASleepingBodyReportsIt) {
    Ground();
    GameObject* ball = Object("Ball", {0, 0.5f, 0});
    Ball(ball, 0.5f);
    Rigidbody* rb = Body(ball);
    auto* ballEvents = ball->AddComponent<Recorder>();
    Steps(300);
    ASSERT_TRUE(rb->IsSleeping());

    GameObject* zone = Object("Zone", {0, 0.5f, 0});  // made around it
    Box(zone, {2, 2, 2}, true);
    GameObject* other = Object("Other", {10, 0.5f, 0});  // moved onto it
    Box(other, {2, 2, 2}, true);
    auto* zoneEvents = zone->AddComponent<Recorder>();
    auto* otherEvents = other->AddComponent<Recorder>();
    Steps(1);
    // Up to here this trigger spanned x 9 to 11, out of the ball's reach, so its enter can only
    // come from the move.
    other->GetTransform().SetPosition({0, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(zoneEvents->Changes(), std::vector<std::string>{"trigger enter Ball"});
    EXPECT_EQ(otherEvents->Changes(), std::vector<std::string>{"trigger enter Ball"});
    // Counted by name, since the ball also hears the ground and the other trigger.
    EXPECT_EQ(ballEvents->Count("trigger enter Zone"), 1);
}

// A handler that destroys what it touched, mid-report.
class Smasher : public Component, public ContactListener {
  public:
    int hits = 0;
    void OnTriggerEnter(Collider& other) override {
        ++hits;
        // Destroys the object at once, in the middle of the report, so the collider reference is
        // dead after this line and must not be used again.
        GetScene().DestroyImmediate(&other.GetGameObject());
    }
};

// Whoever sends the reports must cope with one side of a pair vanishing halfway through: later
// listeners hear nothing about it, and the other pairs of the same step still get their reports.
TEST_F(PhysicsTest, HandlerDestroyingTheOtherObjectEndsThePairSafely) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {4, 4, 4}, true);
    auto* smasher = zone->AddComponent<Smasher>();
    auto* zoneEvents = zone->AddComponent<Recorder>();  // after the smasher: hears nothing of it
    for (int i = 0; i < 3; ++i) {
        // The balls are 0.5 apart with a radius of 0.2, so they do not touch each other. Each
        // forms a pair with the zone alone, which makes three hits in all.
        GameObject* ball = Object("Ball", {float(i) * 0.5f, 0, 0});
        Ball(ball, 0.2f);
        Body(ball, false, false);
        ball->AddComponent<Recorder>();
    }
    Steps(3);
    EXPECT_EQ(smasher->hits, 3);
    EXPECT_TRUE(zoneEvents->calls.empty());
    EXPECT_EQ(world.BodyCount(), 0u);
}

// Adds a listener to its own object from inside a report.
class Recruiter : public Component, public ContactListener {
  public:
    Recorder* recruit = nullptr;
    void OnTriggerStay(Collider&) override {
        // The check keeps it to one recruit, although a stay comes with each step. Adding the
        // component here changes the object's listeners while they are being told of the stay.
        if (!recruit) recruit = GetGameObject().AddComponent<Recorder>();
    }
};

// Listeners are found once per collider, not per report: whatever changes
// among an object's components while a pair goes on is heard from then on.
TEST_F(PhysicsTest, ListenersAddedDisabledOrDestroyedDuringAPairAreHeardAsTheyNowAre) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {4, 4, 4}, true);
    auto* first = zone->AddComponent<Recorder>();
    auto* recruiter = zone->AddComponent<Recruiter>();
    GameObject* ball = Object("Ball", {0, 0, 0});
    Ball(ball, 0.2f);
    // Kinematic, so the ball stays where it is and the pair lasts for the whole test.
    Body(ball, true);
    Steps(2);  // enter, then a stay that recruits: the recruit hears that very stay
    ASSERT_TRUE(recruiter->recruit);
    EXPECT_EQ(recruiter->recruit->calls, std::vector<std::string>{"trigger stay Ball"});
    Recorder* later = zone->AddComponent<Recorder>();
    first->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(later->calls, std::vector<std::string>{"trigger stay Ball"});
    EXPECT_EQ(first->Count("trigger stay Ball"), 1);  // none while disabled
    // A listener destroyed and another component of a kind that hears
    // nothing made in its place (likely at the same address).
    GetScene().DestroyImmediate(later);
    zone->AddComponent<Recruiter>();
    first->SetEnabled(true);
    Steps(1);
    // The first recorder heard the stays of steps two and four and missed step three while
    // disabled. The recruit was there for steps two, three and four, hence 3 below.
    EXPECT_EQ(first->Count("trigger stay Ball"), 2);
    EXPECT_EQ(recruiter->recruit->Count("trigger stay Ball"), 3);
}

// The hero has a body but no collider, the feet a collider but no body. One contact has to reach
// the listeners on both objects, once each.
TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    GameObject* hero = Object("Hero", {0, 2, 0});
    Rigidbody* rb = Body(hero);
    auto* heroEvents = hero->AddComponent<Recorder>();
    GameObject* feet = GetScene().CreateObject("Feet", &hero->GetTransform());
    feet->GetTransform().SetLocalPosition({0, -0.5f, 0});
    SphereCollider* feetBall = Ball(feet, 0.25f);
    auto* feetEvents = feet->AddComponent<Recorder>();
    EXPECT_EQ(feetBall->AttachedRigidbody(), rb);

    Steps(100);
    EXPECT_EQ(heroEvents->Changes(), std::vector<std::string>{"collision enter Ground"});
    EXPECT_EQ(feetEvents->Changes(), std::vector<std::string>{"collision enter Ground"});
    // The body's pivot rests 0.75 above the ground: the feet ball is 0.5 below it.
    EXPECT_NEAR(hero->GetTransform().Position().y, 0.75f, 0.05f);
}

// A collider's body can come and go after the collider is made, and the collider must follow each
// time without being lost or counted twice.
TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyMovesWithTheBody) {
    GameObject* go = Object("Crate", {0, 5, 0});
    BoxCollider* box = Box(go, {1, 1, 1});
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);  // static for now
    Rigidbody* rb = Body(go);
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    // Disabling the body turns the collider back into a static one and does not remove it: the
    // world still counts one collider.
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_EQ(world.ColliderCount(), 1u);
    rb->SetEnabled(true);
    Steps(10);
    EXPECT_LT(go->GetTransform().Position().y, 5.0f);
}

// How many fixed steps two frames bring depends on the frame times, so the test reads the engine's
// counter instead of assuming a number.
TEST_F(PhysicsTest, StepRunsInsideTheEnginesFixedStepWithItsCurrentLength) {
    GameObject* ball = Object("Ball", {0, 100, 0});
    Ball(ball, 0.5f);
    Rigidbody* rb = Body(ball);
    Time::SetFixedDeltaTime(0.005f);  // slow motion shortens the step
    long long before = engine.GetTime().fixedStepCount;
    engine.Frame();
    engine.Frame();
    long long steps = engine.GetTime().fixedStepCount - before;
    ASSERT_GT(steps, 0);
    // In free fall each step adds 9.81 * 0.005 to the speed, so three steps would give about
    // -0.147. Steps that ignored the changed length would give a different speed for the same
    // count.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.005f * float(steps), 1e-4f);
    EXPECT_LT(ball->GetTransform().Position().y, 100.0f);  // written back
}

// Writes the fixed-step handler and the reports into one list.
class StepOrder : public Component, public ContactListener {
  public:
    // Not owned. It has to be set before the first step, because the handlers write through it
    // without a check.
    std::vector<std::string>* out = nullptr;
    void OnFixedUpdate() override { out->push_back("fixed"); }
    void OnCollisionEnter(const Collision&) override { out->push_back("enter"); }
    void OnCollisionStay(const Collision&) override { out->push_back("stay"); }
};

// If the reports were saved up until the end of the frame, several "fixed" would stand in a row.
// Strict alternation shows that each step delivers its own before the next begins.
TEST_F(PhysicsTest, ReportsComeAfterEachStepOfTheFrame) {
    Ground();
    GameObject* ball = Object("Ball", {0, 0.5f, 0});
    Ball(ball, 0.5f);
    Body(ball);
    std::vector<std::string> order;
    ball->AddComponent<StepOrder>()->out = &order;
    Time::SetFixedDeltaTime(0.005f);  // about three steps a frame
    engine.Frame();
    engine.Frame();
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(order[0], "fixed");
    EXPECT_EQ(order[1], "enter");
    // After the first pair the list goes in twos, "fixed" at even places and "stay" at odd ones.
    // Testing i + 1 keeps both reads inside the list.
    for (size_t i = 2; i + 1 < order.size(); i += 2) {
        EXPECT_EQ(order[i], "fixed");
        EXPECT_EQ(order[i + 1], "stay");
    }
}

TEST_F(PhysicsTest, CopiesOfATemplateGetBodiesOfTheirOwn) {
    Scene storage(false);
    GameObject* prefab = storage.CreateObject("Crate");
    prefab->AddComponent<BoxCollider>();
    prefab->AddComponent<Rigidbody>()->m_Mass = 3;
    // Components of the template add nothing to the world, so the two bodies counted below belong
    // to the copies.
    EXPECT_EQ(world.BodyCount(), 0u);

    GameObject* a = GetScene().Instantiate(*prefab, Vector3(0, 10, 0), math::kIdentity);
    GameObject* b = GetScene().Instantiate(*prefab, Vector3(5, 10, 0), math::kIdentity);
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_EQ(a->GetComponent<Rigidbody>()->Mass(), 3);
    // Only one copy is thrown upwards. After 0.1 s it is still rising while the other falls, which
    // could not be if they shared a body.
    a->GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    Steps(5);
    EXPECT_GT(a->GetTransform().Position().y, 10.0f);
    EXPECT_LT(b->GetTransform().Position().y, 10.0f);
    EXPECT_FLOAT_EQ(prefab->GetTransform().Position().y, 0.0f);
}

// The ball starts just above the ground and has to fall through it: 60 steps are 1.2 s, a fall of
// about 7, far past the -1 that is checked.
TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
    GameObject* ground = Ground();
    ground->SetLayer(8);
    GameObject* ball = Object("Ball", {0, 1, 0});
    ball->SetLayer(9);
    Ball(ball, 0.5f);
    Body(ball);
    auto* events = ball->AddComponent<Recorder>();
    world.IgnoreLayerCollision(8, 9);
    Steps(60);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
    // Looks at all calls and not just at Changes(), so a stray stay would fail the test as well.
    EXPECT_TRUE(events->calls.empty());
}

}  // namespace
