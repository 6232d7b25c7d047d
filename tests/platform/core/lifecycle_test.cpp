// Life-cycle order of components in a scene and in copies made at run time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_Calls;

class Recorder : public Component {
  public:
    std::string tag = "r";
    void OnCreate() override { g_Calls.push_back(tag + ".create"); }
    void OnEnable() override { g_Calls.push_back(tag + ".enable"); }
    void OnStart() override { g_Calls.push_back(tag + ".start"); }
    void OnUpdate() override { g_Calls.push_back(tag + ".update"); }
    void OnDisable() override { g_Calls.push_back(tag + ".disable"); }
    void OnDestroy() override { g_Calls.push_back(tag + ".destroy"); }
};

class Linked : public Component {
  public:
    Ref<GameObject> other;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_Calls.clear(); }
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(LifecycleTest, AddComponentRunsCreateAndEnableInsideTheCall) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.create", "r.enable"}));
    engine.Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
}

TEST_F(LifecycleTest, InstantiateCopiesReferencesIntoTheCopy) {
    Scene storage(false);
    GameObject* root = storage.CreateObject("root");
    GameObject* child = storage.CreateObject("child", &root->GetTransform());
    auto* link = root->AddComponent<Linked>();
    link->other = child;
    auto* rec = child->AddComponent<Recorder>();
    rec->tag = "c";
    EXPECT_TRUE(g_Calls.empty());  // storage scenes run no life cycle

    GameObject* copy = scene.Instantiate(*root);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.create", "c.enable"}));
    auto* copiedLink = copy->GetComponent<Linked>();
    ASSERT_NE(copiedLink, nullptr);
    GameObject* copiedChild = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(copiedLink->other.Get(), copiedChild);
    EXPECT_EQ(copiedChild->GetComponent<Recorder>()->tag, "c");

    scene.Destroy(copy);
    EXPECT_TRUE(copiedLink->other);  // still there for the rest of the frame
    Ref<GameObject> held = copiedChild;
    engine.Frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(g_Calls.back(), "c.destroy");
}

}  // namespace
