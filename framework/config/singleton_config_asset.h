#pragma once
// SingletonConfigAsset<T>: one configuration asset of type T, loaded from the
// resources folder on first use and kept for the rest of the run.
//
// Readers go through Instance() on every use and never keep the record, so
// a value changed at run time counts at the next read. A missing asset is
// an error line and a null instance (every reader then has to cope); a
// second asset of the type is an error line and the first one is used.

#include <memory>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"

namespace QuillfenSDK {

template <typename T>
class SingletonConfigAsset : public engine::Asset {
  public:
    static T* Instance() {
        if (s_Instance) return s_Instance.get();
        engine::AssetDatabase& db = engine::AssetDatabase::Global();
        if (!db.IsRegistered<T>()) db.RegisterRecordType<T>();
        std::vector<std::shared_ptr<T>> found = db.FindAllLoaded<T>();
        if (found.empty()) found = db.LoadAll<T>();
        if (!found.empty()) {
            if (found.front()) s_Instance = found.front();
            if (found.size() > 1)
                engine::Log::Error(
                    "[SingletonConfigAsset] You have more than 1 object of type - {}. Choosing "
                    "first.",
                    engine::TypeName<T>());
        } else {
            engine::Log::Error(
                "[SingletonConfigAsset] Something is wrong. Can't find the object - {}. Make sure "
                "it's "
                "on the Resources folder.",
                engine::TypeName<T>());
            return nullptr;
        }
        return s_Instance.get();
    }

    // Forgets the registered asset, so the next Instance() looks again (tests,
    // and a resources folder changed before the game starts).
    static void ResetInstance() { s_Instance.reset(); }

  private:
    static inline std::shared_ptr<T> s_Instance;
};

}  // namespace QuillfenSDK
