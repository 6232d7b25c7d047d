#pragma once
// AssetDatabase: authored assets by path and by type, loaded from the
// resources folder and shared.
//
// Every asset file is a JSON object whose "type" member names its asset type
// ("Material", "Template", "GameConfig"); the loader registered for that
// name reads the rest. A file that is malformed or does not match its type
// gives one error line (file, JSON pointer, what was expected) and the asset
// counts as absent; asking again returns absent without a second line.
//
// Paths in data are outside input: they are relative to the resources
// folder, and one that leads out of it (absolute, "..", a link pointing
// elsewhere) is refused.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/field_table.h"
#include "platform/assets/json_file.h"

namespace engine {

class AssetDatabase {
  public:
    // The database of the running game (and of tests that set its root).
    static AssetDatabase& Global();

    AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The resources folder. Changing it forgets every loaded asset.
    void SetRoot(const std::filesystem::path& root);
    const std::filesystem::path& Root() const { return m_Root; }
    // Forgets every loaded asset and every failure (the next use reloads).
    void Clear();

    using Loader = std::function<std::shared_ptr<Asset>(const Json& doc, ReadContext& ctx)>;
    // Registers an asset type: files whose "type" is `name` are read by `load`,
    // which makes a T. Registering a name again replaces its loader.
    template <typename T>
    void RegisterType(std::string name, Loader load) {
        static_assert(std::is_base_of_v<Asset, T>, "asset types derive from engine::Asset");
        Register(std::type_index(typeid(T)), std::move(name), std::move(load));
    }
    // An asset type that is a record: a default-constructed T whose fields
    // (its static Fields table) are read from the file. The name defaults to
    // the type's name without namespaces.
    template <typename T>
    void RegisterRecordType(std::string name = {}) {
        if (name.empty()) name = ShortTypeName(TypeName<T>());
        RegisterType<T>(std::move(name),
                        [](const Json& doc, ReadContext& ctx) -> std::shared_ptr<Asset> {
                            auto asset = std::make_shared<T>();
                            if (!RecordFields<T>().Read(*asset, doc, ctx, {"type"})) return nullptr;
                            return asset;
                        });
    }
    template <typename T>
    bool IsRegistered() const {
        return m_TypeNames.count(std::type_index(typeid(T))) != 0;
    }

    // The asset at a path inside the resources folder, loading it on first use;
    // null when it is missing, malformed or of another type (one error line).
    template <typename T>
    std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<Asset> a = LoadPath(path, std::type_index(typeid(T)));
        return std::dynamic_pointer_cast<T>(a);
    }
    // Whether an asset is loaded at the path (no loading).
    bool IsLoaded(std::string_view path) const;
    // Reads one asset's file again (it changed on disk). If it loads, it
    // replaces the one loaded before for every later use; if not, its error
    // is logged once and the one loaded before stays. True when it loaded.
    bool Reload(std::string_view path);

    // Every loaded asset of type T (or derived from it), in load order.
    template <typename T>
    std::vector<std::shared_ptr<T>> FindAllLoaded() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& a : m_LoadOrder)
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    // Loads every file of T's type in the resources folder and its subfolders
    // (not loaded yet ones in path order) and returns all of that type now
    // loaded, in load order.
    template <typename T>
    std::vector<std::shared_ptr<T>> LoadAll() {
        auto it = m_TypeNames.find(std::type_index(typeid(T)));
        if (it == m_TypeNames.end()) return {};
        const std::string& name = it->second;
        LoadAllOfType(name);
        std::vector<std::shared_ptr<T>> out;
        for (const auto& a : m_LoadOrder)
            if (a->AssetType() == name)
                if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }

    // A path from data, checked: the file inside the resources folder, or
    // nothing with the reason in `why`.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string* why) const;
    // Reads a data file of the resources folder that is not an asset (it has
    // no "type"), such as the physics settings, with every check an asset
    // gets: inside the folder, a regular file, the size and nesting limits,
    // each key once. False with one error in `ctx`.
    bool ReadJson(std::string_view path, ReadContext& ctx, Json& out,
                  const JsonLimits& limits = {}) const;
    // The normalised form under which an asset path is filed ("a/./b.json" -> "a/b.json").
    static std::string Normalize(std::string_view path);
    static std::string ShortTypeName(std::string_view fullName);

    // Paths of the templates being loaded, outermost first (placement cycles).
    const std::vector<std::string>& LoadingStack() const { return m_Loading; }
    static constexpr size_t kMaxLoadDepth = 16;

  private:
    struct Entry {
        std::shared_ptr<Asset> asset;  // null: failed
        std::string type;
    };
    void Register(std::type_index type, std::string name, Loader load);
    std::shared_ptr<Asset> LoadPath(std::string_view path, std::type_index wanted);
    // Reads and files one asset; `expected` is the wanted type name or empty.
    std::shared_ptr<Asset> LoadFile(const std::string& key, const std::filesystem::path& file,
                                    const std::string& expected);
    void LoadAllOfType(const std::string& typeName);

    std::filesystem::path m_Root;
    std::map<std::string, Loader, std::less<>> m_Loaders;
    std::map<std::type_index, std::string> m_TypeNames;
    std::map<std::string, Entry, std::less<>> m_Entries;
    std::vector<std::shared_ptr<Asset>> m_LoadOrder;
    std::vector<std::string> m_Loading;
};

}  // namespace engine
