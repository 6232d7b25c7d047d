#pragma once
// AssetRef<T>: a field that names an asset by its path in the resources
// folder ("materials/ground.json"). Reading the data checks that the file is
// there (a missing asset is an error of the file that names it); the asset
// itself is loaded on first use and shared, so a level list does not load
// every level up front.

#include <memory>
#include <string>

#include "platform/assets/asset_database.h"

namespace engine {

template <typename T>
class AssetRef {
  public:
    AssetRef() = default;
    explicit AssetRef(std::string path, AssetDatabase* database = nullptr)
        : m_Path(std::move(path)), m_Database(database) {}
    // Points at an asset that is already loaded (or made in code).
    explicit AssetRef(std::shared_ptr<T> asset) : m_Asset(std::move(asset)) {
        if (m_Asset) m_Path = m_Asset->Path();
    }

    const std::string& Path() const { return m_Path; }
    bool IsSet() const { return !m_Path.empty() || m_Asset; }

    // The asset, loaded on first use; null when unset, missing or broken.
    T* Get() const { return Shared().get(); }
    std::shared_ptr<T> Shared() const {
        if (!m_Asset && !m_Path.empty()) {
            AssetDatabase& db = m_Database ? *m_Database : AssetDatabase::Global();
            m_Asset = db.template Load<T>(m_Path);
        }
        return m_Asset;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    std::string m_Path;
    AssetDatabase* m_Database = nullptr;
    mutable std::shared_ptr<T> m_Asset;
};

template <typename T>
struct Codec<AssetRef<T>> {
    static bool Read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = AssetRef<T>();
            return true;
        }
        if (!j.is_string())
            return FailExpected(ctx, "an asset path inside the resources folder or null", j);
        std::string path = j.get<std::string>();
        AssetDatabase& db = ctx.Database() ? *ctx.Database() : AssetDatabase::Global();
        std::string why;
        if (!db.Resolve(path, &why)) return ctx.Fail("asset '" + path + "': " + why);
        out = AssetRef<T>(AssetDatabase::Normalize(path), &db);
        return true;
    }
    static Json Write(const AssetRef<T>& r) {
        if (!r.IsSet()) return nullptr;
        return r.Path();
    }
};

}  // namespace engine
