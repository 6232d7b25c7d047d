#include "framework/managers/spine_components.h"

#include "framework/ads/ads_manager.h"
#include "framework/game_manager/game_manager.h"
#include "framework/managers/managers_base.h"
#include "framework/pool/pool_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/assets/component_registry.h"

namespace QuillfenSDK {

namespace {

// The fields every manager has from its singleton base.
template <typename T>
engine::FieldTable<T>& AddManager(engine::ComponentRegistry& r) {
    return r.Add<T>()
        .Field("DontDestroyLoad", &Singleton<T>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<T>::m_IsSingletonLogsEnabled);
}

}  // namespace

void RegisterSpineComponents(engine::ComponentRegistry& r) {
    // The registry names only the managers this layer knows; the others are
    // reached through their own singletons either way.
    AddManager<Managers>(r)
        .Field("Ads", &ManagersBase::Ads)
        .Field("Storage", &ManagersBase::Storage)
        .Field("GameManager", &ManagersBase::GameManager)
        .Field("PoolManager", &ManagersBase::PoolManager);
    AddManager<StorageManager>(r).Field("StartLevelIndex", &StorageManagerBase::StartLevelIndex);
    AddManager<GameManager>(r).Field("MoneyEarned", &GameManager::MoneyEarned);
    AddManager<AdsManager>(r).Field("m_BannerMaxRetryAttempts",
                                    &AdsManagerBase::m_BannerMaxRetryAttempts);
    AddManager<PoolManager>(r)
        .Field("PoolItemsDefinition", &PoolManagerBase::PoolItemsDefinition)
        .Field("PoolHolder", &PoolManagerBase::PoolHolder);
}

}  // namespace QuillfenSDK
