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

// The lookup's log texts (other tools search the log for them).
namespace ConfigAssetText {
inline constexpr const char* kMoreThanOne =
    "[SingletonConfigAsset] You have more than 1 object of type - ";
inline constexpr const char* kCantFind =
    "[SingletonConfigAsset] Something is wrong. Can't find the object - ";
inline constexpr const char* kCantFindEnd = ". Make sure it's on the Resources folder.";
}  // namespace ConfigAssetText

template <typename T>
class SingletonConfigAsset : public engine::Asset {
  public:
    static T* Instance() {
        if (std::shared_ptr<T> registered = s_Instance.lock()) return registered.get();
        engine::AssetDatabase& db = engine::AssetDatabase::Global();
        if (!db.IsRegistered<T>()) db.RegisterRecordType<T>();
        std::vector<std::shared_ptr<T>> found = db.FindAllLoaded<T>();
        if (found.empty()) found = db.LoadAll<T>();
        T* instance = nullptr;
        if (!found.empty()) {
            if (found.front()) {
                s_Instance = found.front();
                instance = found.front().get();
            }
            if (found.size() > 1)
                engine::Log::Error("{}{}{}", ConfigAssetText::kMoreThanOne, engine::TypeName<T>(),
                                   ". Choosing first.");
        } else {
            engine::Log::Error("{}{}{}", ConfigAssetText::kCantFind, engine::TypeName<T>(),
                               ConfigAssetText::kCantFindEnd);
            return nullptr;
        }
        return instance;
    }

    // Forgets the registered asset, so the next Instance() looks again (tests,
    // and a resources folder changed before the game starts).
    static void ResetInstance() { s_Instance.reset(); }

  private:
    // The asset database owns the asset (so it is freed with the database, in
    // a known order at exit); clearing the database unregisters it too.
    static inline std::weak_ptr<T> s_Instance;
};

}  // namespace QuillfenSDK
