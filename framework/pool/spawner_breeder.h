#pragma once
// SpawnerBreeder: a registry of spawner pools by name.

#include <map>
#include <memory>
#include <string>

#include "framework/pool/spawner_pool.h"
#include "framework/singletons/auto_singleton.h"

class SpawnerBreeder : public AutoSingleton<SpawnerBreeder> {
  public:
    static inline std::map<std::string, std::unique_ptr<SpawnerPool>, std::less<>> Pools;

    static SpawnerPool* Get(const std::string& poolName);
    // A new pool for the object under the name (replacing one of that name).
    static SpawnerPool* Create(const std::string& poolName, engine::GameObject* obj);
    static void Remove(const std::string& poolName);
    static void RemoveAll();
};
