#pragma once
// Spawner: pools copies of objects by the object's name.

#include <map>
#include <memory>
#include <string>

#include "framework/pool/spawner_pool.h"
#include "framework/singletons/auto_singleton.h"

class Spawner : public AutoSingleton<Spawner> {
  public:
    static inline std::map<std::string, std::unique_ptr<SpawnerPool>, std::less<>> Pools;

    // Spawns from the pool named after go, made on first use.
    static engine::GameObject* CreateSpawn(
        engine::GameObject* go, const engine::Vector3& position, const engine::Quaternion& rotation,
        const SpawnerPool::SpawnedAction& spawnedAction = nullptr);
    static void Prespawn(engine::GameObject* go, int count);
    // Back to the pool its name came from ("Coin (3)" -> "Coin"); an object
    // that no pool made is destroyed.
    static void Despawn(engine::GameObject* go);

    // "Coin (3)" -> "Coin": the text before the character that precedes the
    // last "("; empty when the name has no such part.
    static std::string PoolNameOf(const std::string& objectName);

  private:
    static SpawnerPool& PoolFor(engine::GameObject* go);
};

class SpawningExtensions {
  public:
    static void Despawn(engine::GameObject* go) { Spawner::Despawn(go); }
};
