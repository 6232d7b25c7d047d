// Life-cycle order of components in a scene and in copies made at run time,
// activation, destruction and references.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
// Records life-cycle handlers as text and compares whole sequences, so a test checks which
// handlers ran and in what order across objects. Recorder components append to this one shared
// list, and tests clear it between steps to look at a single step alone. Objects are made in the
// fixture's live scene, or in a storage scene that runs no handlers and serves as the source for
// copies. Frames are then driven by hand through the engine. Other small components hold
// references, override handlers or change the scene from inside a pass.
Calls g_Calls;

// Logs "tag.step" from each handler, for example "a1.enable", so entries of several objects can be
// told apart in one list.
class Recorder : public Component {
  public:
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    std::string tag;
    void OnCreate() override { g_Calls.push_back(tag + ".create"); }
    void OnEnable() override { g_Calls.push_back(tag + ".enable"); }
    void OnStart() override { g_Calls.push_back(tag + ".start"); }
    void OnFixedUpdate() override { g_Calls.push_back(tag + ".fixed"); }
    void OnUpdate() override { g_Calls.push_back(tag + ".update"); }
    void OnLateUpdate() override { g_Calls.push_back(tag + ".late"); }
    void OnDisable() override { g_Calls.push_back(tag + ".disable"); }
    void OnDestroy() override { g_Calls.push_back(tag + ".destroy"); }
};

// Two of these references are pointed inside the tree to be copied and one at an object of another
// scene; it has no copy constructor of its own, so any retargeting comes from Instantiate.
class Linked : public Component {
  public:
    Ref<GameObject> other;
    Ref<Recorder> recorder;
    Ref<GameObject> outside;
};

// Its copy fills a base-typed reference from a derived one.
class Widened : public Component {
  public:
    Widened() = default;
    // The copy's any is taken from o.recorder, not from o.any, so it is a reference the original
    // never held.
    Widened(const Widened& o) : Component(o), recorder(o.recorder), any(o.recorder) {}
    Ref<Recorder> recorder;
    Ref<Component> any;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The list is global and outlives each fixture, so calls left by an earlier test, its teardown
    // included, must be dropped first.
    void SetUp() override { g_Calls.clear(); }
    Recorder* AddRecorder(GameObject* go, const std::string& tag) {
        return go->AddComponent<Recorder>(tag);
    }
    Engine engine;
    // Bound to the engine's own scene, so it must stay declared after the engine.
    Scene& scene = engine.GetScene();
};

TEST_F(LifecycleTest, AddComponentRunsCreateAndEnableInsideTheCallAndStartBeforeFirstUpdate) {
    GameObject* go = scene.CreateObject("a");
    AddRecorder(go, "a");
    EXPECT_EQ(g_Calls, (Calls{"a.create", "a.enable"}));
    g_Calls.clear();
    engine.Frame();  // 1/60 s: no fixed step yet (0.02 s)
    EXPECT_EQ(g_Calls, (Calls{"a.start", "a.update", "a.late"}));
    g_Calls.clear();
    engine.Frame();  // 2/60 s: the first fixed step falls due
    EXPECT_EQ(g_Calls, (Calls{"a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, LoadingTreesRunsAllCreatesThenAllEnablesThenStarts) {
    Scene storage(false);
    GameObject* a = storage.CreateObject("a");
    AddRecorder(a, "a1");
    AddRecorder(a, "a2");
    GameObject* b = storage.CreateObject("b");
    AddRecorder(b, "b");
    // Inactive child of b: it is copied along with b, yet none of its handlers may show up in the
    // lists below.
    GameObject* off = storage.CreateObject("off", &b->GetTransform());
    off->SetActive(false);
    AddRecorder(off, "off");
    EXPECT_TRUE(g_Calls.empty()) << "a storage scene runs no life cycle";

    scene.InstantiateAll({a, b});
    EXPECT_EQ(g_Calls,
              (Calls{"a1.create", "a2.create", "b.create", "a1.enable", "a2.enable", "b.enable"}));
    g_Calls.clear();
    engine.Frame();
    // Passes go step by step, not object by object: every start comes before the first update, and
    // every update before the first late update.
    EXPECT_EQ(g_Calls, (Calls{"a1.start", "a2.start", "b.start", "a1.update", "a2.update",
                              "b.update", "a1.late", "a2.late", "b.late"}));
}

TEST_F(LifecycleTest, ActivationCascadesAndRunsHandlersSynchronously) {
    GameObject* parent = scene.CreateObject("p");
    GameObject* child = scene.CreateObject("c", &parent->GetTransform());
    GameObject* offChild = scene.CreateObject("o", &parent->GetTransform());
    offChild->SetActive(false);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    AddRecorder(offChild, "o");
    EXPECT_EQ(g_Calls, (Calls{"p.create", "p.enable", "c.create", "c.enable"}))
        << "an inactive object's components get no creation handler";

    g_Calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_Calls, (Calls{"p.disable", "c.disable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    g_Calls.clear();
    offChild->SetActive(true);  // parent still off: nothing runs yet
    EXPECT_TRUE(g_Calls.empty());
    parent->SetActive(true);
    // Only o still lacks its creation, having been inactive when its component was added. That
    // creation runs before any enable of the cascade, then the enables follow in tree order.
    EXPECT_EQ(g_Calls, (Calls{"o.create", "p.enable", "c.enable", "o.enable"}));

    g_Calls.clear();
    child->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(g_Calls, (Calls{"c.disable"}));
    g_Calls.clear();
    engine.Frame();
    // rfind with position 0 matches only at the start of the text, so this rejects any entry
    // tagged c while p and o go on running.
    for (auto& call : g_Calls)
        EXPECT_NE(call.rfind("c.", 0), 0u) << call;

    g_Calls.clear();
    // Puts the disabled c below o, so that switching o off cascades over a component that has
    // already had its disable.
    child->GetTransform().SetParent(&offChild->GetTransform());
    offChild->SetActive(false);
    EXPECT_EQ(g_Calls, (Calls{"o.disable"})) << "a disabled component gets no second disable";
}

TEST_F(LifecycleTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    GameObject* go = scene.CreateObject("doomed");
    GameObject* child = scene.CreateObject("child", &go->GetTransform());
    AddRecorder(go, "d");
    AddRecorder(child, "k");
    Ref<GameObject> ref = go;
    Ref<Recorder> childRec = child->GetComponent<Recorder>();
    // Uses up the starts and brings time to 1/60 s. The next frame reaches 2/60 s, past the 0.02 s
    // step, which is why fixed updates appear in the final list.
    engine.Frame();
    g_Calls.clear();

    scene.Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref->IsPendingDestroy());
    // Until the flush a doomed object is still found by name and its reference still reads as set.
    EXPECT_EQ(scene.FindObject("doomed"), go);
    engine.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(scene.FindObject("doomed"), nullptr);
    // It still ran this frame, then went away with its child.
    EXPECT_EQ(g_Calls, (Calls{"d.fixed", "k.fixed", "d.update", "k.update", "d.late", "k.late",
                              "d.disable", "k.disable", "d.destroy", "k.destroy"}));
}

TEST_F(LifecycleTest, DestroyNowIsImmediateAndRefsReadNull) {
    GameObject* go = scene.CreateObject("x");
    auto* r = AddRecorder(go, "x");
    Ref<Recorder> ref = r;
    Ref<GameObject> goRef = go;
    scene.DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // Even without a single frame the destroyed object gets its disable before its destroy; there
    // is no start, as no update was reached.
    EXPECT_EQ(g_Calls, (Calls{"x.create", "x.enable", "x.disable", "x.destroy"}));

    // The slot is reused with a new generation: the old reference stays null.
    GameObject* again = scene.CreateObject("y");
    EXPECT_FALSE(goRef);
    EXPECT_NE(Ref<GameObject>(again), goRef);
}

TEST_F(LifecycleTest, InstantiatePointsInternalReferencesIntoTheCopy) {
    Scene storage(false);
    GameObject* outside = scene.CreateObject("outside");
    GameObject* root = storage.CreateObject("root");
    root->GetTransform().SetPosition({1, 2, 3});
    GameObject* child = storage.CreateObject("child", &root->GetTransform());
    auto* link = root->AddComponent<Linked>();
    auto* rec = AddRecorder(child, "c");
    link->other = child;
    link->recorder = rec;
    link->outside = outside;
    // Only recorder is set and any stays null in the original, so a correct any in the copy can
    // come only from the copy constructor.
    root->AddComponent<Widened>()->recorder = rec;

    GameObject* copy = scene.Instantiate(*root);
    // The original in the storage scene logged nothing; these two calls are the copy's, made
    // before Instantiate returns.
    EXPECT_EQ(g_Calls, (Calls{"c.create", "c.enable"}));
    auto* cl = copy->GetComponent<Linked>();
    GameObject* cc = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(cl->other.Get(), cc);
    EXPECT_EQ(cl->recorder.Get(), cc->GetComponent<Recorder>());
    EXPECT_EQ(cl->outside.Get(), outside) << "references leaving the tree are kept";
    EXPECT_EQ(link->other.Get(), child) << "the original is untouched";
    EXPECT_EQ(copy->GetComponent<Widened>()->any.Get(), cc->GetComponent<Recorder>())
        << "a reference widened during the copy points into the copy too";
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));

    // With a position given, it replaces the root's own (1, 2, 3).
    GameObject* placed = scene.Instantiate(*root, Vector3(5, 0, 0), math::kIdentity);
    EXPECT_EQ(placed->GetTransform().Position(), Vector3(5, 0, 0));

    scene.DestroyImmediate(cc);
    EXPECT_FALSE(cl->other) << "a copied reference reads null once its target is destroyed";
    EXPECT_FALSE(cl->recorder);
}

// An override that calls the base keeps its calls; what a type overrides is
// read from the type, through any depth of inheritance.
class CallsBase : public Component {
  public:
    int updates = 0;
    void OnUpdate() override {
        ++updates;
        // Calls the base on purpose: doing so must not stop later updates, so three frames still
        // have to count three.
        Component::OnUpdate();
    }
};
class InheritsOverride : public CallsBase {};

TEST_F(LifecycleTest, OverridesThatCallTheBaseKeepGettingTheirCalls) {
    auto* a = scene.CreateObject("a")->AddComponent<CallsBase>();
    auto* b = scene.CreateObject("b")->AddComponent<InheritsOverride>();
    engine.Run(3);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 3);
    // The type's steps are indexed 0 fixed, 1 update, 2 late. InheritsOverride declares nothing
    // itself, so a true entry must come from CallsBase.
    const ComponentType& t = ComponentTypeOf<InheritsOverride>();
    EXPECT_FALSE(t.steps[0]) << "fixed step: not overridden";
    EXPECT_TRUE(t.steps[1]) << "update: overridden by its base";
    EXPECT_FALSE(t.steps[2]) << "late: not overridden";
}

// Creates, destroys and re-enables objects from inside life-cycle passes.
class Meddler : public Component {
  public:
    Ref<GameObject> victim;
    int spawned = 0;
    void OnCreate() override {
        GameObject* extra = GetScene().CreateObject("made-in-create");
        extra->AddComponent<Recorder>("m");
    }
    void OnUpdate() override {
        // Removes another object at once, in the middle of the update pass that may still have it
        // ahead.
        if (victim) GetScene().DestroyImmediate(victim.Get());
        if (spawned++ < 3) GetScene().CreateObject("made-in-update")->AddComponent<Recorder>();
        // Deferred, so the host finishes this frame and is gone after it; its update therefore
        // runs once and makes one object.
        GetScene().Destroy(&GetGameObject());
    }
};

TEST_F(LifecycleTest, CreatingAndDestroyingDuringPassesIsSafe) {
    GameObject* host = scene.CreateObject("host");
    GameObject* victim = scene.CreateObject("victim");
    AddRecorder(victim, "v");
    auto* m = host->AddComponent<Meddler>();
    m->victim = victim;
    // Creation runs inside AddComponent, so the extra object exists before any frame.
    EXPECT_NE(scene.FindObject("made-in-create"), nullptr);
    for (int i = 0; i < 3; ++i)
        engine.Frame();
    EXPECT_EQ(scene.FindObject("host"), nullptr);
    EXPECT_EQ(scene.FindObject("victim"), nullptr);
    EXPECT_NE(scene.FindObject("made-in-update"), nullptr);
}

TEST_F(LifecycleTest, EventsSurviveHandlersThatDestroyOrUnsubscribe) {
    struct Listener : Component {
        Event<int>* ev = nullptr;
        int got = 0;
        void Handle(int v) {
            got += v;
            ev->Remove<&Listener::Handle>(this);
            // Must stay the last statement: it destroys this component, so no member may be
            // touched afterwards. The unsubscribe above needs ev and therefore comes first.
            GetScene().DestroyImmediate(&GetGameObject());
        }
    };
    Event<int> ev;
    // Held as references rather than pointers, so they can still be tested after the raise has
    // destroyed their targets.
    std::vector<Ref<Listener>> listeners;
    for (int i = 0; i < 3; ++i) {
        auto* l = scene.CreateObject("l")->AddComponent<Listener>();
        l->ev = &ev;
        ev.Add<&Listener::Handle>(l);
        listeners.push_back(l);
    }
    ev.Raise(1);
    EXPECT_EQ(ev.Count(), 0u);
    for (auto& l : listeners)
        EXPECT_FALSE(l);
}

TEST_F(LifecycleTest, FindAndComponentQueries) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", &a->GetTransform());
    GameObject* c = scene.CreateObject("c", &b->GetTransform());
    auto* rc = AddRecorder(c, "c");
    auto* rb = AddRecorder(b, "b");
    // c got its recorder first, yet b's is found, because b comes before c in the tree.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), rb) << "scene order is depth first";
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), rb);
    // The search upward starts at the object itself, so c finds its own recorder before b's.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), rc);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(a->GetTransform().Find("b/c"), &c->GetTransform());
    EXPECT_EQ(a->GetTransform().Find("c"), nullptr) << "a bare name looks at direct children only";
    // Hides both recorders, since c is below b; the queries that follow find them only when passed
    // true.
    b->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), rb);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, UnloadKeepsMarkedObjects) {
    GameObject* keep = scene.CreateObject("keep");
    // The mark is per object: keep stays through the unload while the unmarked drop goes.
    keep->MarkSurvivesSceneLoad();
    scene.CreateObject("drop");
    scene.UnloadScene();
    EXPECT_EQ(scene.FindObject("keep"), keep);
    EXPECT_EQ(scene.FindObject("drop"), nullptr);
}

}  // namespace
