// Registration, duplicates, lookups that find or make the instance, and the
// log lines that go with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/singletons/singleton.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace singleton_test {

// One list shared by the component types below, so that a test can compare the order of handlers
// across objects. The fixture empties it before each test.
std::vector<std::string> g_Calls;

// The tag goes in front of each recorded call, which shows whether the first object or its
// duplicate ran a handler.
class Alpha : public Singleton<Alpha> {
  public:
    Alpha() = default;
    explicit Alpha(std::string t) : tag(std::move(t)) {}
    std::string tag = "alpha";
    void OnAwakeEvent() override {
        // Alpha overrides the handlers that Singleton also implements, so it calls the base
        // version first and records the call afterwards.
        Singleton::OnAwakeEvent();
        g_Calls.push_back(tag + ".awake");
    }
    void OnEnable() override { g_Calls.push_back(tag + ".enable"); }
    void OnStart() override {
        Singleton::OnStart();
        g_Calls.push_back(tag + ".start");
    }
};

class Beta : public Singleton<Beta> {
  public:
    // Leaves out the base call that Alpha makes, so the Beta test shows that finding and keeping
    // an instance does not depend on it.
    void OnAwakeEvent() override { g_Calls.push_back("beta.awake"); }
};

// Uses Beta from its own creation, before Beta's object was created.
class NeedsBeta : public Singleton<NeedsBeta> {
  public:
    // Keeps what the lookup returned during creation, to be compared later with the Beta that was
    // copied from storage.
    Beta* seen = nullptr;
    void OnAwakeEvent() override {
        g_Calls.push_back("needsbeta.awake");
        seen = Beta::Instance();
    }
};

// An ordinary component, not a singleton. Placed below a duplicate, it would leave an entry if its
// object were ever created, enabled or started.
class Recorder : public engine::Component {
  public:
    void OnCreate() override { g_Calls.push_back("recorder.create"); }
    void OnEnable() override { g_Calls.push_back("recorder.enable"); }
    void OnStart() override { g_Calls.push_back("recorder.start"); }
};

// Looks Alpha up from its own creation handler.
class LooksUpAlpha : public engine::Component {
  public:
    void OnCreate() override { Alpha::Instance(); }
};

}  // namespace singleton_test

using namespace singleton_test;
using engine::Engine;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using Calls = std::vector<std::string>;

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override { g_Calls.clear(); }
    Engine engine;
    // Bound from engine, so it must stay declared after it: members are initialised in order of
    // declaration.
    engine::Scene& scene = engine.GetScene();
};

TEST_F(SingletonTest, FirstCreatedStaysAndADuplicateRemovesItsObjectBeforeAwakeOrEnable) {
    GameObject* a = scene.CreateObject("first");
    Alpha* first = a->AddComponent<Alpha>("first");
    GameObject* b = scene.CreateObject("second");
    b->AddComponent<Alpha>("second");
    // A Ref reads as null once its object is destroyed, whereas the raw pointer b would dangle
    // after the frame and could not be tested.
    engine::Ref<GameObject> second(b);
    engine.Frame();

    EXPECT_EQ(Alpha::Instance(), first);
    EXPECT_TRUE(second.IsNull());
    // No entry begins with "second": the duplicate was turned away before its awake and enable,
    // not merely cleaned up after them.
    EXPECT_EQ(g_Calls, (Calls{"first.awake", "first.enable", "first.start"}));
}

TEST_F(SingletonTest, NothingBelowADuplicateLoadedWithTheSceneIsEnabledOrStarted) {
    // Objects in a storage scene do not run their handlers, so they serve as templates. The single
    // "first.awake" expected below comes from the copy, not from the original.
    engine::Scene storage(false);
    GameObject* a = storage.CreateObject("first");
    a->AddComponent<Alpha>("first");
    GameObject* b = storage.CreateObject("second");
    b->AddComponent<Alpha>("second");
    storage.CreateObject("child", &b->GetTransform())->AddComponent<Recorder>();
    // The order of the list matters: "first" is created before "second" and so becomes the
    // instance.
    auto copies = scene.InstantiateAll({a, b});
    engine.Frame();
    EXPECT_EQ(g_Calls, (Calls{"first.awake", "first.enable", "first.start"}));
    // Three objects were copied and one is left, as the duplicate took its child with it.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SingletonTest, AbsentInstanceIsMadeOnANamedObjectWithOneLogLine) {
    LogCapture log;
    Alpha* made = Alpha::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "[Singleton] singleton_test::Alpha");
    EXPECT_FALSE(made->GetGameObject().SurvivesSceneLoad());
    EXPECT_EQ(Alpha::Instance(), made);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"[Singleton] An instance of 'singleton_test::Alpha' was "
                                        "created: [Singleton] singleton_test::Alpha "
                                        "(engine::GameObject)"}));
    // Its creation registered it, so both paths agree and awake ran once.
    EXPECT_EQ(g_Calls, (Calls{"alpha.awake", "alpha.enable"}));
}

TEST_F(SingletonTest, FoundInstanceLineOnlyWhenItsLogsAreEnabled) {
    // The flag decides only whether the line is written. The lookup finds the instance in both
    // rounds.
    for (bool logs : {false, true}) {
        Engine local;  // a fresh scene; the previous instance went with its objects
        engine::Scene storage(false);
        GameObject* looker = storage.CreateObject("looker");
        looker->AddComponent<LooksUpAlpha>();
        GameObject* managers = storage.CreateObject("Managers");
        managers->AddComponent<Alpha>()->m_IsSingletonLogsEnabled = logs;

        LogCapture log;
        // The looker comes first, so its OnCreate asks for Alpha before the Alpha on "Managers"
        // has been created. Swapped, Alpha would already be registered and the search that writes
        // the line would not be needed.
        local.GetScene().InstantiateAll({looker, managers});
        std::vector<std::string> expected;
        if (logs)
            expected.push_back("[Singleton] Found instance of 'singleton_test::Alpha': Managers");
        EXPECT_EQ(log.Texts(LogLevel::Info), expected) << "logs " << logs;
    }
}

TEST_F(SingletonTest, LookupOfAManagerNotYetCreatedFindsItAndItsCreationKeepsIt) {
    engine::Scene storage(false);
    GameObject* n = storage.CreateObject("needs");
    n->AddComponent<NeedsBeta>();
    GameObject* b = storage.CreateObject("beta");
    b->AddComponent<Beta>();

    LogCapture log;
    // NeedsBeta is created first and asks for Beta while Beta's own creation is still to come,
    // though its object is already in the scene.
    auto copies = scene.InstantiateAll({n, b});
    ASSERT_EQ(copies.size(), 2u);
    Beta* beta = copies[1]->GetComponent<Beta>();
    EXPECT_EQ(copies[0]->GetComponent<NeedsBeta>()->seen, beta);
    EXPECT_EQ(Beta::Instance(), beta);
    // Beta's awake follows the one that looked it up and appears once, so the early lookup neither
    // made a second Beta nor caused the real one to be taken for a duplicate.
    EXPECT_EQ(g_Calls, (Calls{"needsbeta.awake", "beta.awake"}));
    EXPECT_FALSE(log.Contains("was created"));
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsent) {
    Alpha* made = Alpha::Instance();
    // Destroyed at once rather than at the end of a frame, so the next line can check the stale
    // instance without running one.
    scene.DestroyImmediate(&made->GetGameObject());
    EXPECT_TRUE(Alpha::IsInstanceNull());
    GameObject* go = scene.CreateObject("again");
    Alpha* again = go->AddComponent<Alpha>();
    // If the destroyed instance still counted, the new Alpha would be removed as its duplicate.
    EXPECT_EQ(Alpha::Instance(), again);
}

TEST_F(SingletonTest, DontDestroyLoadMovesTheObjectToTheRootKeepingItsPlacement) {
    GameObject* parent = scene.CreateObject("parent");
    parent->GetTransform().SetPosition({1, 2, 3});
    engine::Scene storage(false);
    GameObject* src = storage.CreateObject("manager");
    // Set on the stored original because the copy acts on it during its own creation. Setting it
    // on the returned copy would be too late for this test.
    src->AddComponent<Alpha>()->DontDestroyLoad = true;
    src->GetTransform().SetLocalPosition({1, 0, 0});
    // With false the copy keeps its local position under the parent: (1, 2, 3) + (1, 0, 0) gives
    // (2, 2, 3) in the world. That is the place it must keep after it has been moved to the root.
    GameObject* go = scene.Instantiate(*src, &parent->GetTransform(), false);

    EXPECT_EQ(go->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(go->SurvivesSceneLoad());
    EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(go->GetTransform().Position().y, 2.0f);
}

}  // namespace
