// Templates: copies whose references point into themselves, nested
// templates with overrides, shared materials, and the scene's load order.

#include <gtest/gtest.h>

#include "platform/assets/debug_dump.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "tests/platform/assets/test_components.h"
#include "tests/support/test_support.h"

using namespace engine;
using assets_test::Mover;

namespace {

// Loads template files, copies them into a scene and checks that every reference in a copy lands
// on the right object. The fixture writes JSON into a temporary folder, AssetDatabase turns it
// into a TemplateAsset, and Instantiate, InstantiateAll or LoadScene makes the live objects in the
// engine's scene. Much of it turns on which file a local id belongs to once templates are placed
// inside others. The lifecycle test works through this global list, because its components are
// created from data and have no other way to report back.
std::vector<std::string> g_Calls;

// Appends its tag and the name of the hook to g_Calls. The tag comes from the data file, so an
// entry like "a.create" also shows that fields are filled in before OnCreate runs.
class Recorder : public Component {
  public:
    std::string m_Tag = "r";
    void OnCreate() override { g_Calls.push_back(m_Tag + ".create"); }
    void OnEnable() override { g_Calls.push_back(m_Tag + ".enable"); }
    void OnStart() override { g_Calls.push_back(m_Tag + ".start"); }
};

// Gives each test an empty folder, a database without loaded assets and an engine with its own
// scene. The global registry and g_Calls are shared by all tests of the process.
struct TemplateTest : ::testing::Test {
    TemplateTest() {
        assets_test::RegisterTestComponents(ComponentRegistry::Global());
        // Runs again for every test. That is allowed because it is the same registration each
        // time.
        ComponentRegistry::Global().Add<Recorder>().Field("m_Tag", &Recorder::m_Tag);
        db.SetRoot(dir.Path());
        // Entries from an earlier test would otherwise show up in the comparison of call orders.
        g_Calls.clear();
    }
    void Write(const std::string& path, const std::string& text) {
        testsupport::WriteFile(dir.Path() / path, text);
    }
    testsupport::TempDir dir;
    AssetDatabase db;
    Engine engine;
    // Bound to the engine's own scene, so it must be declared after engine: members are
    // initialised in the order of their declaration.
    Scene& scene = engine.GetScene();
};

// The first object refers to ids 2 and 3, which are listed after it, so references may point
// forward. m_Target resolves to the object itself and m_Buddy, given an object id too, to the
// Mover on that object.
TEST_F(TemplateTest, CopiesPointIntoThemselvesAndKeepPlacement) {
    Write("prefabs/pair.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Root", "tag": "Enemy", "layer": 3, "position": [1, 2, 3],
         "components": [{"type": "Mover", "m_Target": 2, "m_Buddy": 3}]},
        {"id": 2, "parent": 1, "name": "Target", "active": false},
        {"id": 3, "parent": 1, "name": "Buddy", "components": [{"type": "Mover", "enabled": false}]}]})");
    auto t = db.Load<TemplateAsset>("prefabs/pair.json");
    ASSERT_TRUE(t);
    // Two copies of one template, so that a reference leaking into the template or into the other
    // copy would be noticed.
    GameObject* a = t->Instantiate(scene);
    GameObject* b = t->Instantiate(scene);
    for (GameObject* copy : {a, b}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), "Root");
        EXPECT_EQ(copy->Tag(), "Enemy");
        EXPECT_EQ(copy->Layer(), 3);
        EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
        auto* m = copy->GetComponent<Mover>();
        ASSERT_NE(m, nullptr);
        // Find has to reach this child although it is inactive.
        Transform* target = copy->GetTransform().Find("Target");
        Transform* buddy = copy->GetTransform().Find("Buddy");
        ASSERT_TRUE(target && buddy);
        EXPECT_EQ(m->m_Target.Get(), &target->GetGameObject());
        EXPECT_EQ(m->m_Buddy.Get(), buddy->GetGameObject().GetComponent<Mover>());
        EXPECT_FALSE(target->GetGameObject().ActiveSelf());
        EXPECT_FALSE(m->m_Buddy->Enabled());
    }
    // Each copy has a target of its own.
    EXPECT_NE(a->GetComponent<Mover>()->m_Target, b->GetComponent<Mover>()->m_Target);
}

// Dumps the template's own tree without making a copy in the scene. An object reference is shown
// by the name of its target, "Child", and not by its local id 2.
TEST_F(TemplateTest, TheDebugDumpShowsTheTreeWithItsFields) {
    Write("t.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Root", "components": [{"type": "Mover", "m_Count": 4, "m_Target": 2}]},
        {"id": 2, "parent": 1, "name": "Child", "layer": 2}]})");
    auto t = db.Load<TemplateAsset>("t.json");
    ASSERT_TRUE(t);
    Json dump = DumpTree(*t->Root(), ComponentRegistry::Global());
    EXPECT_EQ(dump["name"], "Root");
    EXPECT_EQ(dump["components"][0]["type"], "assets_test::Mover");
    EXPECT_EQ(dump["components"][0]["m_Count"], 4);
    EXPECT_EQ(dump["components"][0]["m_Target"], "Child");
    EXPECT_EQ(dump["components"][0]["enabled"], true);
    EXPECT_EQ(dump["children"][0]["layer"], 2);
}

// Local ids belong to a file, and this test makes them collide on purpose: id 2 is the Gun in
// enemy.json and the Goal in level.json. Within an override, "object" picks an object of the
// placed template, while a reference among its fields is read with the ids of the placing file.
TEST_F(TemplateTest, NestedTemplatesTakePlacementAndOverrides) {
    Write("prefabs/enemy.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Enemy", "components": [{"type": "Mover", "m_Speed": 2, "m_Target": 2}]},
        {"id": 2, "parent": 1, "name": "Gun", "components": [{"type": "Mover", "m_Count": 1}]}]})");
    Write("levels/level.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Level"},
        {"id": 2, "parent": 1, "name": "Goal"},
        {"id": 10, "parent": 1, "template": "prefabs/enemy.json", "name": "E1",
         "position": [3, 0, 0], "rotation": [0, 90, 0],
         "overrides": [{"object": 1, "type": "Mover", "m_Speed": 9},
                       {"object": 2, "type": "Mover", "m_Count": 5, "m_Target": 2}]},
        {"id": 11, "parent": 1, "template": "prefabs/enemy.json", "active": false},
        {"id": 12, "parent": 1, "components": [{"type": "Mover", "m_Target": 10}]}]})");
    auto level = db.Load<TemplateAsset>("levels/level.json");
    ASSERT_TRUE(level);
    GameObject* copy = level->Instantiate(scene);
    Transform& root = copy->GetTransform();
    // Goal, the two placed enemies and object 12. The lookups below rely on the children keeping
    // the order of the file.
    ASSERT_EQ(root.ChildCount(), 4u);
    GameObject& e1 = root.GetChild(1)->GetGameObject();
    GameObject& e2 = root.GetChild(2)->GetGameObject();
    GameObject& goal = root.GetChild(0)->GetGameObject();
    EXPECT_EQ(e1.Name(), "E1");
    // This placement gives no name, so the one from the placed template stays.
    EXPECT_EQ(e2.Name(), "Enemy");
    EXPECT_FALSE(e2.ActiveSelf());
    EXPECT_TRUE(math::Approximately(e1.GetTransform().LocalPosition(), Vector3(3, 0, 0)));
    EXPECT_TRUE(math::Approximately(e1.GetTransform().Forward(), math::kRight));

    auto* m1 = e1.GetComponent<Mover>();
    EXPECT_FLOAT_EQ(m1->m_Speed, 9);
    auto* gun1 = e1.GetTransform().Find("Gun")->GetGameObject().GetComponent<Mover>();
    // Gun started with 1. The override for object 2 of the placed template replaced it.
    EXPECT_EQ(gun1->m_Count, 5);
    EXPECT_EQ(gun1->m_Target.Get(), &goal) << "override references use the outer file's ids";
    EXPECT_EQ(m1->m_Target.Get(), &e1.GetTransform().Find("Gun")->GetGameObject())
        << "the placed template's own references point into the placed copy";
    EXPECT_FLOAT_EQ(e2.GetComponent<Mover>()->m_Speed, 2) << "a placement without overrides";
    // A reference to a placement's id, here 10, leads to the root of the placed copy.
    EXPECT_EQ(root.GetChild(3)->GetGameObject().GetComponent<Mover>()->m_Target.Get(), &e1);

    // Overrides must change the placed copy alone. Written into the loaded template, they would
    // reach every later user of enemy.json.
    auto prefab = db.Load<TemplateAsset>("prefabs/enemy.json");
    EXPECT_FLOAT_EQ(prefab->Root()->GetComponent<Mover>()->m_Speed, 2)
        << "the original is untouched";
}

// The two objects spell the path differently, with "./" in one of them. Both spellings must lead
// to the same Material, or recolouring would reach only one user.
TEST_F(TemplateTest, MaterialsAreSharedSoRecolouringReachesEveryUser) {
    Write("materials/ground.json", R"({"type": "Material", "mainColor": [0.2, 0.4, 0.6]})");
    Write("t.json", R"({"type": "Template", "objects": [
        {"id": 1, "components": [{"type": "Mover", "m_Material": "materials/ground.json"}]},
        {"id": 2, "components": [{"type": "Mover", "m_Material": "materials/./ground.json"}]}]})");
    auto t = db.Load<TemplateAsset>("t.json");
    ASSERT_TRUE(t);
    // The file has two top-level objects, so a single root would not cover it.
    auto copies = t->InstantiateAll(scene);
    ASSERT_EQ(copies.size(), 2u);
    Material* a = copies[0]->GetComponent<Mover>()->m_Material.Get();
    Material* b = copies[1]->GetComponent<Mover>()->m_Material.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->MainColor(), Color(0.2f, 0.4f, 0.6f, 1));
    // Loading the path again hands out the material already in use, so a change made through it
    // shows on both copies.
    db.Load<Material>("materials/ground.json")->SetMainColor(Color(1, 0, 0, 1));
    EXPECT_EQ(b->MainColor(), Color(1, 0, 0, 1));
}

// Each phase runs over the whole scene before the next begins, so an object can rely on every
// other one having been created when it is enabled. Within a phase the order is that of the file:
// a, its child b, then c.
TEST_F(TemplateTest, SceneLoadRunsAllCreatesThenAllEnablesThenStartsBeforeTheFirstFrame) {
    Write("scenes/main.json", R"({"type": "Template", "objects": [
        {"id": 1, "components": [{"type": "Recorder", "m_Tag": "a"}]},
        {"id": 2, "parent": 1, "components": [{"type": "Recorder", "m_Tag": "b"}]},
        {"id": 3, "components": [{"type": "Recorder", "m_Tag": "c"}]}]})");
    ASSERT_TRUE(LoadScene(db, "scenes/main.json", scene));
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"a.create", "b.create", "c.create", "a.enable", "b.enable",
                                        "c.enable", "a.start", "b.start", "c.start"}));
    // Cleared so that the frame below would show any start that was put off or repeated.
    g_Calls.clear();
    engine.Frame();
    EXPECT_TRUE(g_Calls.empty()) << "starts ran once, before the first frame";
}

// Managers points into the tree of Interface and at Other, and Other points back, so no order of
// copying the trees one by one would have all targets ready. The references have to be resolved
// across all top-level trees together.
TEST_F(TemplateTest, ReferencesBetweenTheScenesTopLevelTreesPointIntoTheCopies) {
    Write("scenes/main.json", R"({"type": "Template", "objects": [
        {"id": 1, "name": "Managers", "components": [{"type": "Mover", "m_Target": 3, "m_Buddy": 4}]},
        {"id": 2, "name": "Interface"},
        {"id": 3, "parent": 2, "name": "Button"},
        {"id": 4, "name": "Other", "components": [{"type": "Mover", "m_Target": 1}]}]})");
    ASSERT_TRUE(LoadScene(db, "scenes/main.json", scene));
    GameObject* managers = scene.FindObject("Managers");
    GameObject* button = scene.FindObject("Button");
    GameObject* other = scene.FindObject("Other");
    ASSERT_TRUE(managers && button && other);
    EXPECT_EQ(managers->GetComponent<Mover>()->m_Target.Get(), button);
    EXPECT_EQ(managers->GetComponent<Mover>()->m_Buddy.Get(), other->GetComponent<Mover>());
    EXPECT_EQ(other->GetComponent<Mover>()->m_Target.Get(), managers);
}

// A failed load must leave the scene empty, not partly filled.
TEST_F(TemplateTest, MissingSceneIsReportedAndNothingIsMade) {
    LogCapture log;
    EXPECT_FALSE(LoadScene(db, "scenes/none.json", scene));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("scenes/none.json"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
