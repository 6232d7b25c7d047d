// The name-keyed spawner: names of copies, reuse and what Despawn does with
// objects no pool made.

#include <gtest/gtest.h>

#include "framework/pool/spawner.h"
#include "platform/loop/engine.h"

namespace {

// The coin is used as an inactive prototype: its copies are named after it with a running number
// and come out active although it is not.
TEST(SpawnerTest, CopiesAreNumberedReusedAndStrangersDestroyed) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::GameObject* coin = scene.CreateObject("Coin");
    coin->SetActive(false);

    engine::GameObject* a = Spawner::CreateSpawn(coin, {1, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    engine::GameObject* b = Spawner::CreateSpawn(coin, {2, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(a->Name(), "Coin (0)");
    EXPECT_EQ(b->Name(), "Coin (1)");
    EXPECT_TRUE(a->ActiveSelf());

    SpawningExtensions::Despawn(a);
    // The second Despawn of the same object must not put it on the free list again. With two
    // entries for one object, two later spawns would both receive it.
    SpawningExtensions::Despawn(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(Spawner::Pools["Coin"]->AvailableObjects.size(), 1u);
    engine::GameObject* again = nullptr;
    // The overload with a callback hands over the object through that callback. It must take the
    // returned "Coin (0)" and move it to the new position, not make a third copy.
    Spawner::CreateSpawn(coin, {3, 0, 0}, engine::Quaternion(1, 0, 0, 0),
                         [&](engine::GameObject* go) { again = go; });
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->GetTransform().Position(), engine::Vector3(3, 0, 0));

    // Three names without a pool: one numbered like a copy, one with no number, and one with
    // nothing before the number.
    for (const char* name : {"Rock (2)", "NoParens", "(0)"}) {
        engine::Ref<engine::GameObject> stranger(scene.CreateObject(name));
        Spawner::Despawn(stranger.Get());
        engine.Frame();
        EXPECT_FALSE(stranger) << name;
    }
    EXPECT_EQ(Spawner::PoolNameOf("Coin (12)"), "Coin");
    // Pools is static and would outlive this engine, so it is emptied here before the objects it
    // refers to go away.
    Spawner::Pools.clear();
}

}  // namespace
