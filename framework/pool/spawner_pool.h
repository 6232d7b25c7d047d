#pragma once
// SpawnerPool: a pool of copies of one object, filed under a name. Part of
// the name-keyed spawner family (Spawner, SpawnerBreeder), which stands
// beside the pool manager for code that pools by object rather than by type.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

class SpawnerPool {
  public:
    using SpawnedAction = std::function<void(engine::GameObject*)>;

    SpawnerPool(std::string poolName, engine::Ref<engine::GameObject> spawnObj)
        : PoolName(std::move(poolName)), SpawnObj(spawnObj) {}

    std::string PoolName;
    engine::Ref<engine::GameObject> SpawnObj;
    std::vector<engine::Ref<engine::GameObject>> AvailableObjects;  // a stack: last is next
    std::vector<engine::Ref<engine::GameObject>> SpawnedObjects;    // everything made

    // A free copy placed there, or a new one named "<pool> (<count made>)";
    // active, and handed to spawnedAction when given. Null when the template is gone.
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                              const SpawnedAction& spawnedAction = nullptr);
    // Takes a copy back; a missing or already free object is ignored.
    void Despawn(engine::GameObject* go);
    void Prespawn(int count);
};
