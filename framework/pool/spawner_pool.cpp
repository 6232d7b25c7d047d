/*
 * Hands out copies of one object, reusing returned ones before making more. A copy goes from Spawn
 * to the caller, active, and back through Despawn onto the free stack, inactive. The list of
 * everything made only grows, and its length numbers the next copy.
 */
#include "framework/pool/spawner_pool.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

engine::GameObject* SpawnerPool::Spawn(const engine::Vector3& position,
                                       const engine::Quaternion& rotation,
                                       const SpawnedAction& spawnedAction) {
    engine::GameObject* go = nullptr;
    while (!go && !AvailableObjects.empty()) {  // skip copies destroyed meanwhile
        go = AvailableObjects.back().Get();
        AvailableObjects.pop_back();
    }
    if (go) {
        go->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        const engine::GameObject* original = SpawnObj.Get();
        if (!original) {
            engine::Log::Error("Spawner pool '{}': its object is gone, nothing to copy", PoolName);
            return nullptr;
        }
        go = engine::Engine::Current().GetScene().Instantiate(*original, position, rotation);
        // The count is taken before this copy is added, so the first is "Coin (0)" and the third
        // "Coin (2)".
        go->SetName(PoolName + " (" + std::to_string(SpawnedObjects.size()) + ")");
        SpawnedObjects.push_back(go);
    }
    go->SetActive(true);
    if (spawnedAction) spawnedAction(go);
    return go;
}

void SpawnerPool::Despawn(engine::GameObject* go) {
    if (!go) return;
    // A copy filed twice would be handed out to two later spawns at once.
    if (std::any_of(AvailableObjects.begin(), AvailableObjects.end(),
                    [go](const auto& r) { return r.Get() == go; }))
        return;
    AvailableObjects.push_back(go);
    go->SetActive(false);
}

void SpawnerPool::Prespawn(int count) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* go = Spawn({0, 0, 0}, engine::Quaternion(1, 0, 0, 0)))
            made.push_back(go);
    // Returned only once all are made: given back inside the loop above, the first copy would be
    // reused by each following Spawn.
    for (engine::GameObject* go : made)
        Despawn(go);
}
