// Building, lending, taking back and the level-reset return of the pool,
// with the names pooled objects carry at each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_manager/game_manager_base.h"
#include "framework/pool/pool_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/read_context.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

using namespace QuillfenSDK;
using engine::GameObject;
using engine::LogLevel;
using Names = std::vector<std::string>;

namespace pool_test {

// Remembers where its object was when it was enabled.
class WhereEnabled : public engine::Component {
  public:
    // Starts at a value no test asks for, so an object that was never enabled cannot be mistaken
    // for one enabled at the origin.
    engine::Vector3 at{-1, -1, -1};
    void OnEnable() override { at = GetTransform().Position(); }
};

}  // namespace pool_test

namespace {

using pool_test::WhereEnabled;
using TemplateRef = engine::AssetRef<engine::TemplateAsset>;

// Builds a one-object template by running the asset reader over a document made in memory. Its
// position of 5, 5, 5 differs from the origin and from the positions the tests request, so a copy
// enabled too early would show it.
TemplateRef MakeTemplate(const std::string& name) {
    // Static, so the registry is filled once and outlives the templates read with it. It is what
    // lets the reader turn the name "WhereEnabled" into a component.
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        r.Add<WhereEnabled>();
        return r;
    }();
    engine::Json doc = {{"type", "Template"},
                        {"objects",
                         {{{"id", 1},
                           {"name", name},
                           {"position", {5, 5, 5}},
                           {"components", {{{"type", "WhereEnabled"}}}}}}}};
    engine::ReadContext ctx(name + ".json");
    auto asset = engine::TemplateAsset::Read(doc, ctx, &registry);
    // An EXPECT and not an ASSERT, because ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(asset) << ctx.Error();
    return TemplateRef(asset);
}

class PoolTest : public ::testing::Test {
  protected:
    // A pool manager made the way a scene load makes it, from a stored object.
    PoolManager* Build(const std::vector<std::pair<ePoolType, PoolConfig>>& pools) {
        // The pools are configured on a stored object first, because copying it into the running
        // scene is what builds them. Definitions added after that point would come too late for
        // the initial objects.
        GameObject* src = stored.CreateObject("PoolManager");
        auto* pm = src->AddComponent<PoolManager>();
        for (auto& [type, config] : pools)
            pm->PoolItemsDefinition[type] = config;
        GameObject* go = engine.GetScene().Instantiate(*src);
        // Returns the component of the copy. The stored original is never built and has no pooled
        // objects.
        return go->GetComponent<PoolManager>();
    }
    // A pool with one template, as opposed to a list pool, where UseList and TemplateList are set
    // instead.
    static PoolConfig Single(TemplateRef t, int quantity) {
        PoolConfig c;
        c.Template = std::move(t);
        c.InitialQuantity = quantity;
        return c;
    }
    // A reference to a destroyed object becomes "<gone>" rather than being skipped, so a
    // comparison of names also fails on dead entries and on their position.
    static Names NamesOf(const std::vector<engine::Ref<GameObject>>& list) {
        Names out;
        for (auto& r : list)
            out.push_back(r ? r->Name() : "<gone>");
        return out;
    }
    // The complete condition of a returned object: inactive, at the origin, unrotated, below the
    // holder of its type and renamed. The name ends in "Pool " with no number, so "Bullet Pool 0"
    // loses its index once it has been returned.
    static bool Parked(GameObject* go, ePoolType type, PoolManager* pm) {
        return !go->ActiveSelf() && go->GetTransform().Position() == engine::Vector3(0, 0, 0) &&
               go->GetTransform().Rotation() == engine::Quaternion(1, 0, 0, 0) &&
               go->GetTransform().Parent() == pm->PoolHolderType[type].Get() &&
               go->Name() == ToString(type) + " Pool ";
    }

    engine::Engine engine;
    engine::Scene stored{false};
    TemplateRef bullet = MakeTemplate("BulletTemplate");
};

TEST_F(PoolTest, BuildsAtStartUpAndLendsTheLastFreeObjectFirstThenGrows) {
    // Opened before Build, since the pool is filled and its message written while the manager is
    // being copied into the scene.
    engine::LogCapture log;
    PoolManager* pm = Build({{ePoolType::Bullet, Single(bullet, 3)}});
    EXPECT_EQ(log.Texts(LogLevel::Error),
              Names{"Instantiating on Init. Please prebake to save some resources."});
    ASSERT_TRUE(pm->PoolHolder);
    EXPECT_EQ(pm->PoolHolder->Name(), "Pool Holder");
    EXPECT_EQ(pm->PoolHolderType[ePoolType::Bullet]->Name(), "Bullet");
    // Objects are appended as they are built, so the numbers run upwards from 0. Dequeue takes
    // from the back, which is why the names below come out as 2, 1, 0.
    auto& free = pm->AvailableObjects[ePoolType::Bullet].List;
    EXPECT_EQ(NamesOf(free), (Names{"Bullet Pool 0", "Bullet Pool 1", "Bullet Pool 2"}));
    for (auto& r : free)
        EXPECT_FALSE(r->ActiveSelf());

    // Counted after the build. It must stay the same for the three loans and rise by exactly one
    // for the fourth, which has to be copied.
    size_t objects = engine.GetScene().ObjectCount();
    Names lent;
    for (int i = 0; i < 3; ++i)
        lent.push_back(pm->Dequeue(ePoolType::Bullet)->Name());
    EXPECT_EQ(lent, (Names{"Bullet Pool 2", "Bullet Pool 1", "Bullet Pool 0"}));
    EXPECT_EQ(engine.GetScene().ObjectCount(), objects) << "no copy while free objects remain";

    // The free list is empty now, so this one is copied from the template on demand. It carries no
    // number, is already active and hangs below the same holder as the others.
    GameObject* fourth = pm->Dequeue(ePoolType::Bullet);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->Name(), "Bullet Pool ");
    EXPECT_TRUE(fourth->ActiveSelf());
    EXPECT_EQ(fourth->GetTransform().Parent(), pm->PoolHolderType[ePoolType::Bullet].Get());
    EXPECT_EQ(engine.GetScene().ObjectCount(), objects + 1);
    // The copy made on demand is tracked like the three built ones, so a later level reset takes
    // it back too.
    EXPECT_EQ(pm->ActiveObjects[ePoolType::Bullet].List.size(), 4u);
}

TEST_F(PoolTest, AListPoolMakesEachTemplateInitialQuantityTimes) {
    PoolConfig c;
    c.UseList = true;
    c.TemplateList = {MakeTemplate("A"), MakeTemplate("B"), MakeTemplate("C")};
    // For a list pool the quantity counts rounds through the list, not objects: 2 rounds of 3
    // templates make 6. The number in the name is the round, so it repeats as 0, 0, 0, 1, 1, 1.
    c.InitialQuantity = 2;
    PoolManager* pm = Build({{ePoolType::CoinUI, c}});
    EXPECT_EQ(NamesOf(pm->AvailableObjects[ePoolType::CoinUI].List),
              (Names{"CoinUI Pool 0", "CoinUI Pool 0", "CoinUI Pool 0", "CoinUI Pool 1",
                     "CoinUI Pool 1", "CoinUI Pool 1"}));
}

TEST_F(PoolTest, AnAbsurdInitialQuantityIsCappedWithAMessage) {
    engine::LogCapture log;
    // Two billion copies could never be built. The pool reports the value and stops at 10000, so a
    // mistyped number costs a message and not the whole start-up.
    PoolManager* pm = Build({{ePoolType::Dot, Single(bullet, 2000000000)}});
    EXPECT_TRUE(log.Contains("Pool Dot: InitialQuantity 2000000000 is more than 10000"));
    EXPECT_EQ(pm->AvailableObjects[ePoolType::Dot].List.size(),
              size_t(PoolConfig::kMaxInitialQuantity));
}

TEST_F(PoolTest, APositionedHandOutIsPlacedBeforeItsEnableHandlerRuns) {
    PoolManager* pm = Build({{ePoolType::Dot, Single(bullet, 1)}});
    // The prebuilt object is inactive until it is lent, so its enable handler runs within this
    // call. The position recorded there must already be the requested one.
    GameObject* dot = pm->Dequeue(ePoolType::Dot, {1, 2, 3});
    EXPECT_EQ(dot->GetComponent<WhereEnabled>()->at, engine::Vector3(1, 2, 3));
    // Also a copy made because the free list ran dry, from a template that is
    // active (its handlers run as it is made).
    GameObject* grown = pm->Dequeue(ePoolType::Dot, {4, 5, 6});
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Name(), "Dot Pool ");
    // Still at the template's 5, 5, 5 if the copy were made first and moved afterwards. The
    // position therefore has to be given to the copy as it is created.
    EXPECT_EQ(grown->GetComponent<WhereEnabled>()->at, engine::Vector3(4, 5, 6));
    EXPECT_EQ(grown->GetTransform().Position(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(grown->GetTransform().Parent(), pm->PoolHolderType[ePoolType::Dot].Get());
}

TEST_F(PoolTest, ReturningParksTheObjectOnceUnderItsHolder) {
    PoolManager* pm = Build({{ePoolType::Bullet, Single(bullet, 1)}});
    GameObject* b = pm->Dequeue(ePoolType::Bullet);
    // Parent, position and rotation are all changed while the object is on loan, so that Parked
    // can only hold if the return puts every one of them back.
    GameObject* elsewhere = engine.GetScene().CreateObject("Level");
    b->GetTransform().SetParent(&elsewhere->GetTransform());
    b->GetTransform().SetPosition({4, 4, 4});
    b->GetTransform().SetEulerAngles({0, 90, 0});

    pm->Queue(ePoolType::Bullet, b);
    // The second return must do nothing. A second entry in the free list would let the same object
    // be lent to two users at once.
    pm->Queue(ePoolType::Bullet, b);
    EXPECT_EQ(pm->AvailableObjects[ePoolType::Bullet].List.size(), 1u);
    EXPECT_TRUE(pm->ActiveObjects[ePoolType::Bullet].List.empty());
    EXPECT_TRUE(Parked(b, ePoolType::Bullet, pm));

    // An object the pool never lent joins the free list the same way.
    GameObject* stranger = engine.GetScene().CreateObject("Stranger");
    // No loan is on record for this object, so there is no entry to take out of the lent list. It
    // is still parked and added, and the free list grows to 2.
    pm->Queue(ePoolType::Bullet, stranger);
    EXPECT_TRUE(Parked(stranger, ePoolType::Bullet, pm));
    EXPECT_EQ(pm->AvailableObjects[ePoolType::Bullet].List.size(), 2u);
}

TEST_F(PoolTest, LevelResetTakesBackEverythingLentIncludingSelfDeactivatedBullets) {
    PoolManager* pm =
        Build({{ePoolType::Bullet, Single(bullet, 2)}, {ePoolType::Dot, Single(bullet, 1)}});
    GameObject* b1 = pm->Dequeue(ePoolType::Bullet, {1, 0, 0});
    GameObject* b2 = pm->Dequeue(ePoolType::Bullet, {2, 0, 0});
    // The pool was built with two bullets, so this third one is a copy made on demand. The reset
    // must treat it like the others.
    GameObject* b3 = pm->Dequeue(ePoolType::Bullet, {3, 0, 0});  // grown
    GameObject* d = pm->Dequeue(ePoolType::Dot);
    b1->SetActive(false);  // a bullet that hit something
    // The lent list follows loans, not the active flag: b1 switched itself off but was never
    // returned, so it still counts. That entry is how the reset finds it again.
    EXPECT_EQ(pm->ActiveObjects[ePoolType::Bullet].List.size(), 3u);

    // Raised directly on the static event. The pool manager listens to it by itself, so no game
    // manager is needed in this scene.
    GameManagerBase::OnLevelReset.Raise();
    for (auto [go, type] : {std::pair{b1, ePoolType::Bullet},
                            {b2, ePoolType::Bullet},
                            {b3, ePoolType::Bullet},
                            {d, ePoolType::Dot}})
        EXPECT_TRUE(Parked(go, type, pm)) << go->Name();
    EXPECT_TRUE(pm->ActiveObjects[ePoolType::Bullet].List.empty());
    EXPECT_TRUE(pm->ActiveObjects[ePoolType::Dot].List.empty());
    // Walked from the last lent to the first.
    EXPECT_EQ(pm->AvailableObjects[ePoolType::Bullet].List.back().Get(), b1);
}

// Sets up by hand what the pool would otherwise build: the manager, below it the holder, below
// that an object named after the type, and the inactive pooled objects as its children.
TEST_F(PoolTest, APrebakedPoolIsTakenOverWithoutCopiesOrErrorLine) {
    GameObject* src = stored.CreateObject("PoolManager");
    auto* pm0 = src->AddComponent<PoolManager>();
    pm0->PoolItemsDefinition[ePoolType::Bullet] = Single(bullet, 2);
    GameObject* holder = stored.CreateObject("Pool Holder", &src->GetTransform());
    GameObject* type = stored.CreateObject("Bullet", &holder->GetTransform());
    for (int i = 0; i < 2; ++i)
        stored.CreateObject("Bullet Pool " + std::to_string(i), &type->GetTransform())
            ->SetActive(false);
    // This link tells the manager that a pool already exists. It points at a child of the stored
    // object, as it must: the next test shows that a holder outside is refused.
    pm0->PoolHolder = &holder->GetTransform();

    engine::LogCapture log;
    GameObject* go = engine.GetScene().Instantiate(*src);
    auto* pm = go->GetComponent<PoolManager>();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // One manager, one holder, one type object and two bullets make 5. Anything above that would
    // mean the pool had built its own objects next to the prebaked ones.
    EXPECT_EQ(engine.GetScene().ObjectCount(), 5u);
    // Children are taken over in their order below the type object, and they keep their names, so
    // the loan below again starts with the last one.
    EXPECT_EQ(NamesOf(pm->AvailableObjects[ePoolType::Bullet].List),
              (Names{"Bullet Pool 0", "Bullet Pool 1"}));
    EXPECT_EQ(pm->Dequeue(ePoolType::Bullet)->Name(), "Bullet Pool 1");
}

TEST_F(PoolTest, AHolderThatIsNotBelowThePoolManagerIsReportedAndLeftStanding) {
    // The holder set to the object above the pool manager (or to the pool
    // manager's own object): rebuilding must not take that object, and
    // everything on and below it, with it.
    for (bool self : {false, true}) {
        engine::Scene storage(false);
        GameObject* managers = storage.CreateObject("Managers");
        // Marks the outer object: if this component is still found after the frame, the object and
        // what hangs on it survived.
        managers->AddComponent<WhereEnabled>();
        GameObject* src = storage.CreateObject("PoolManager", &managers->GetTransform());
        auto* pm0 = src->AddComponent<PoolManager>();
        pm0->PoolItemsDefinition[ePoolType::Bullet] = Single(bullet, 1);
        // Two pools are configured, yet each message is expected once. The holder is judged for
        // the manager as a whole and not for every pool.
        pm0->PoolItemsDefinition[ePoolType::Dot] = Single(bullet, 1);
        pm0->PoolHolder = self ? &src->GetTransform() : &managers->GetTransform();

        engine::LogCapture log;
        // The outer object is instantiated and not just the pool manager, so that the holder link
        // lies within what is copied.
        auto made = engine.GetScene().InstantiateAll({managers});
        // A destroy request takes effect at the end of the frame, so a holder removed by mistake
        // would still be standing if the checks came before this line.
        engine.Frame();
        ASSERT_EQ(made.size(), 1u) << "self " << self;
        ASSERT_TRUE(made[0]->GetComponent<WhereEnabled>()) << "self " << self;
        auto* pm = made[0]->GetComponentInChildren<PoolManager>();
        ASSERT_NE(pm, nullptr) << "self " << self;
        const std::string holder = self ? "PoolManager" : "Managers";
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (Names{"Instantiating on Init. Please prebake to save some resources.",
                         "PoolHolder '" + holder +
                             "' is not below the pool manager's object; it is left as it is and "
                             "a new holder is made"}))
            << "self " << self;
        ASSERT_TRUE(pm->PoolHolder);
        EXPECT_EQ(pm->PoolHolder->Name(), "Pool Holder");
        EXPECT_EQ(pm->AvailableObjects[ePoolType::Bullet].List.size(), 1u);
        // Clears the pass at once, so the second one does not run beside a pool manager left over
        // from the first.
        engine.GetScene().DestroyImmediate(made[0]);
    }
}

TEST_F(PoolTest, MissingTemplatesAndUnknownTypesAreReportedAndChangeNothing) {
    // Two ways for a template to be missing: no template set at all, and a list with one empty
    // entry. The quantity of 1 makes the build try to use them.
    PoolConfig empty;
    empty.InitialQuantity = 1;
    PoolConfig emptyList;
    emptyList.UseList = true;
    emptyList.TemplateList = {TemplateRef()};
    emptyList.InitialQuantity = 1;
    engine::LogCapture log;
    PoolManager* pm = Build({{ePoolType::Bullet, empty}, {ePoolType::CoinUI, emptyList}});
    EXPECT_TRUE(log.Contains("Template is Null. Check Pool Manager dictionary Bullet template."));
    EXPECT_TRUE(log.Contains("Template is Null. Check Pool Manager dictionary CoinUI template."));

    // The build has already reported both pools. Clearing separates those messages from the
    // differently worded ones that Dequeue writes.
    log.Clear();
    // Both forms of Dequeue find an empty free list and no template to copy, so they report it and
    // return null. Callers must be ready for that.
    EXPECT_EQ(pm->Dequeue(ePoolType::Bullet), nullptr);
    EXPECT_EQ(pm->Dequeue(ePoolType::CoinUI, {1, 1, 1}), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (Names{"Template is Null. Check Pool Manager dictionary -Bullet entry.",
                     "Template List value is Null. Check Pool Manager dictionary -CoinUI entry."}));
    // A failed loan must not enter a null into the lent list.
    EXPECT_TRUE(pm->ActiveObjects[ePoolType::Bullet].List.empty());

    log.Clear();
    GameObject* loose = engine.GetScene().CreateObject("Loose");
    // Gun was never configured. Dequeue and Queue log one error each, which makes the 2 counted
    // below.
    EXPECT_EQ(pm->Dequeue(ePoolType::Gun), nullptr);
    pm->Queue(ePoolType::Gun, loose);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // The refused object is left as it was. Parking it would hide something that no pool could
    // ever hand out again.
    EXPECT_TRUE(loose->ActiveSelf());
    // Asks for the key without indexing, so the check itself cannot create the entry it is looking
    // for.
    EXPECT_FALSE(pm->AvailableObjects.ContainsKey(ePoolType::Gun));
}

TEST_F(PoolTest, AFreeObjectDestroyedBehindThePoolsBackIsNeverLent) {
    PoolManager* pm = Build({{ePoolType::Bullet, Single(bullet, 2)}});
    // Destroys the object at the back, the one that would be lent next. The list still holds its
    // dead reference, and Dequeue has to pass over it to reach number 0 instead of returning null.
    engine.GetScene().DestroyImmediate(pm->AvailableObjects[ePoolType::Bullet].List.back().Get());
    GameObject* b = pm->Dequeue(ePoolType::Bullet);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "Bullet Pool 0");
}

}  // namespace

namespace {

TEST_F(PoolTest, TheLentListKeepsHandOutOrderWhateverTheReturnOrder) {
    PoolManager* pm = Build({{ePoolType::Bullet, Single(bullet, 8)}});
    std::vector<GameObject*> lent;
    for (int i = 0; i < 8; ++i)
        lent.push_back(pm->Dequeue(ePoolType::Bullet));
    // A return can leave an empty entry in the lent list until it is closed up, so the live
    // entries are compared and not the list itself. Their order has to match the order of the
    // loans.
    auto liveLent = [&] {
        std::vector<GameObject*> live;
        for (auto& r : pm->ActiveObjects[ePoolType::Bullet].List)
            if (r) live.push_back(r.Get());
        return live;
    };
    // A plain model of the lent list: erasing from it keeps the order of the rest, which is
    // exactly what the pool has to match.
    auto expected = lent;
    // Out of order, enough returns to close the list up more than once.
    for (int i : {1, 5, 0, 6, 3}) {
        pm->Queue(ePoolType::Bullet, lent[size_t(i)]);
        std::erase(expected, lent[size_t(i)]);
        EXPECT_EQ(liveLent(), expected) << "after returning " << i;
    }
    // Returning 1, 5, 0, 6 and 3 leaves 2, 4 and 7 on loan. The object lent now is number 3, the
    // last one returned, and it goes behind 7 and not back to its old place.
    GameObject* again = pm->Dequeue(ePoolType::Bullet);
    expected.push_back(again);
    EXPECT_EQ(liveLent(), expected) << "a new hand-out goes last";
    // Loops over a copy, because the body erases from expected and would otherwise invalidate the
    // iterators of the loop.
    for (GameObject* go : std::vector<GameObject*>(expected)) {
        pm->Queue(ePoolType::Bullet, go);
        std::erase(expected, go);
        EXPECT_EQ(liveLent(), expected);
    }
    // Here the list itself is checked: once the last loan is back, no empty entries may remain.
    EXPECT_TRUE(pm->ActiveObjects[ePoolType::Bullet].List.empty());
}

// Returns in any order, twice, and after a lent object was destroyed: the
// lists stay exact (each object in one list, once) and the next hand-out is
// the last one returned.
TEST_F(PoolTest, ReturnsInAnyOrderKeepTheListsExact) {
    PoolManager* pm = Build({{ePoolType::Bullet, Single(bullet, 6)}});
    std::vector<GameObject*> lent;
    for (int i = 0; i < 6; ++i)
        lent.push_back(pm->Dequeue(ePoolType::Bullet));
    // Both are references to the pool's own lists, so they show the current contents after every
    // operation below.
    auto& active = pm->ActiveObjects[ePoolType::Bullet].List;
    auto& free = pm->AvailableObjects[ePoolType::Bullet].List;
    // Destroyed while on loan, so the pool is not told and its entry in the lent list goes dead.
    engine.GetScene().DestroyImmediate(lent[5]);
    // Number 2 is returned twice. Five calls therefore add four objects, and number 1, returned
    // last, must be at the back.
    for (int i : {2, 0, 2, 4, 1}) {
        pm->Queue(ePoolType::Bullet, lent[size_t(i)]);
        EXPECT_TRUE(Parked(lent[size_t(i)], ePoolType::Bullet, pm)) << i;
    }
    ASSERT_EQ(free.size(), 4u);
    EXPECT_EQ(free.back().Get(), lent[1]);
    // Left out: lent[3], and the destroyed one (dropped at the next reset).
    size_t live = 0;
    // Counts live references instead of taking the size, because the entry of the destroyed object
    // may still be in the list.
    for (auto& r : active)
        live += r ? 1 : 0;
    EXPECT_EQ(live, 1u);
    EXPECT_EQ(pm->Dequeue(ePoolType::Bullet), lent[1]);
    pm->Queue(ePoolType::Bullet, lent[3]);
    pm->Queue(ePoolType::Bullet, lent[1]);
    EXPECT_EQ(free.size(), 5u);
    // Number 3 and number 1 are back by now, so the dead entry is the only thing that can be left.
    // The reset drops it without adding it to the free list, which stays at 5.
    GameManagerBase::OnLevelReset.Raise();
    EXPECT_TRUE(active.empty());
    EXPECT_EQ(free.size(), 5u);
    std::vector<GameObject*> handed;
    for (int i = 0; i < 5; ++i)
        handed.push_back(pm->Dequeue(ePoolType::Bullet));
    // std::unique finds equal neighbours only, so the pointers are sorted first. Reaching the end
    // unchanged means that no object was lent twice.
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(std::unique(handed.begin(), handed.end()), handed.end()) << "each once";
}

}  // namespace
