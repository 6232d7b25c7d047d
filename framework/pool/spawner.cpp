/*
 * Lends copies of scene objects from pools found by object name, and takes them back by reading
 * the pool name out of the copy's own name. Both directions rely on the "<pool> (<n>)" naming done
 * in SpawnerPool::Spawn, so a copy must keep its name while it is out. The breeder functions at
 * the end keep a separate map, which Spawner's methods never look in.
 */
#include "framework/pool/spawner.h"

#include "framework/pool/spawner_breeder.h"
#include "platform/core/scene.h"

SpawnerPool& Spawner::PoolFor(engine::GameObject* go) {
    auto it = Pools.find(go->Name());
    if (it == Pools.end())
        it = Pools.emplace(go->Name(), std::make_unique<SpawnerPool>(go->Name(), go)).first;
    return *it->second;
}

engine::GameObject* Spawner::CreateSpawn(engine::GameObject* go, const engine::Vector3& position,
                                         const engine::Quaternion& rotation,
                                         const SpawnerPool::SpawnedAction& spawnedAction) {
    if (!go) return nullptr;
    return PoolFor(go).Spawn(position, rotation, spawnedAction);
}

void Spawner::Prespawn(engine::GameObject* go, int count) {
    if (go) PoolFor(go).Prespawn(count);
}

std::string Spawner::PoolNameOf(const std::string& objectName) {
    size_t paren = objectName.rfind('(');
    if (paren == std::string::npos || paren == 0) return {};
    // For "Coin (3)" the parenthesis is at index 5, so the first 4 characters are kept and the
    // space goes too.
    return objectName.substr(0, paren - 1);
}

void Spawner::Despawn(engine::GameObject* go) {
    if (!go) return;
    // A name without the "(n)" part was not made by a pool: no pool can take it.
    std::string name = PoolNameOf(go->Name());
    auto it = name.empty() ? Pools.end() : Pools.find(name);
    if (it == Pools.end()) {
        go->GetScene().Destroy(go);
        return;
    }
    it->second->Despawn(go);
}

SpawnerPool* SpawnerBreeder::Get(const std::string& poolName) {
    auto it = Pools.find(poolName);
    return it == Pools.end() ? nullptr : it->second.get();
}

SpawnerPool* SpawnerBreeder::Create(const std::string& poolName, engine::GameObject* obj) {
    auto& slot = Pools[poolName];
    // Assigning destroys an earlier pool of this name, so pointers obtained to it before are no
    // longer valid.
    slot = std::make_unique<SpawnerPool>(poolName, obj);
    return slot.get();
}

void SpawnerBreeder::Remove(const std::string& poolName) {
    Pools.erase(poolName);
}
void SpawnerBreeder::RemoveAll() {
    Pools.clear();
}
