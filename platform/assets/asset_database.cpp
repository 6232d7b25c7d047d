/*
 * Turns paths of JSON files under one root folder into shared assets and remembers the outcome by
 * path, failures included. A load checks the path with Resolve, then LoadFile parses the file,
 * picks the loader by its "type" member and files the result in m_Entries and m_LoadOrder. A
 * loader may load further assets through the same database; m_Loading holds the keys in progress,
 * so such nesting stops at a cycle or at the depth limit. Set the root and register the types
 * before the first load, because a failure stays filed until Clear, SetRoot or a successful
 * Reload.
 */
#include "platform/assets/asset_database.h"

#include <algorithm>

#include "platform/assets/material.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"

namespace engine {

namespace fs = std::filesystem;

AssetDatabase& AssetDatabase::Global() {
    static AssetDatabase database;
    return database;
}

AssetDatabase::AssetDatabase() {
    RegisterMaterialAsset(*this);
    RegisterTemplateAsset(*this);
}

void AssetDatabase::SetRoot(const fs::path& root) {
    m_Root = root;
    Clear();
}

// Drops only the database's own shares, so an asset still held elsewhere lives on; the registered
// types stay.
void AssetDatabase::Clear() {
    m_Entries.clear();
    m_LoadOrder.clear();
}

// Two maps work together: the C++ type gives the name that LoadPath expects in the file, and that
// name gives LoadFile its loader.
void AssetDatabase::Register(std::type_index type, std::string name, Loader load) {
    m_TypeNames[type] = name;
    m_Loaders[name] = std::move(load);
}

bool AssetDatabase::IsLoaded(std::string_view path) const {
    auto it = m_Entries.find(Normalize(path));
    // A failed load is filed with a null asset, so finding the entry is not enough.
    return it != m_Entries.end() && it->second.asset;
}

// Works on the text alone and touches no file. A leading ".." survives here; Resolve is what
// refuses it.
std::string AssetDatabase::Normalize(std::string_view path) {
    return fs::path(path).lexically_normal().generic_string();
}

std::string AssetDatabase::ShortTypeName(std::string_view fullName) {
    // Only the part before '<' is searched, so "engine::Box<a::B>" gives "Box<a::B>" and not "B>".
    // Without a '<', end is npos and head is the whole name.
    size_t end = fullName.find('<');
    std::string_view head = fullName.substr(0, end);
    size_t colon = head.rfind("::");
    return std::string(colon == std::string_view::npos ? fullName : fullName.substr(colon + 2));
}

std::optional<fs::path> AssetDatabase::Resolve(std::string_view path, std::string* why) const {
    auto refuse = [why](std::string reason) -> std::optional<fs::path> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (m_Root.empty()) return refuse("no resources folder is set");
    if (path.empty()) return refuse("empty path");
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return refuse("expected a path inside the resources folder with '/' between folders");
    fs::path p(path);
    // Joining an absolute path to m_Root would discard the root, so this has to come before the
    // join.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return refuse("expected a path inside the resources folder, not an absolute path");
    // Normalising first exposes hidden climbs: "a/../../x.json" becomes "../x.json" and is
    // refused, while "a/../x.json" becomes "x.json" and passes.
    fs::path normal = p.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
        return refuse("the path leads out of the resources folder");
    fs::path full = m_Root / normal;
    std::error_code ec;
    // The status is that of a link's target, not of the link. If it can't be read, exists() is
    // false and the path is refused as missing.
    fs::file_status status = fs::status(full, ec);
    if (!fs::exists(status)) return refuse("no such file in the resources folder");
    if (!fs::is_regular_file(status))
        return refuse("not a regular file (a folder, device or pipe); expected a data file");
    // A link inside the folder may still point outside it.
    fs::path canonicalRoot = fs::weakly_canonical(m_Root, ec);
    fs::path canonicalFile = fs::weakly_canonical(full, ec);
    if (ec) return refuse("cannot resolve the path: " + ec.message());
    // Compares whole path components, not characters: with root "/data/res", the file
    // "/data/res2/x.json" differs at "res2", although the root is a prefix of its text.
    auto [rootEnd, fileIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(),
                                           canonicalFile.begin(), canonicalFile.end());
    if (rootEnd != canonicalRoot.end()) return refuse("the path leads out of the resources folder");
    return full;
}

bool AssetDatabase::ReadJson(std::string_view path, ReadContext& ctx, Json& out,
                             const JsonLimits& limits) const {
    std::string why;
    std::optional<fs::path> file = Resolve(path, &why);
    if (!file) return ctx.Fail(why);
    return ReadJsonFile(*file, ctx, out, limits);
}

bool AssetDatabase::Reload(std::string_view path) {
    const std::string key = Normalize(path);
    auto it = m_Entries.find(key);
    // No type is registered for Asset itself in this lookup's usual case, so a path not filed yet
    // loads as whatever type its file names.
    if (it == m_Entries.end()) return LoadPath(path, std::type_index(typeid(Asset))) != nullptr;
    // A copy, because erasing the entry would destroy the original, and the old asset must survive
    // to be put back.
    const Entry old = it->second;
    // With the entry gone, a nested load of the same path during the reload meets the m_Loading
    // check instead of getting the old asset.
    m_Entries.erase(it);
    std::string why;
    std::optional<fs::path> file = Resolve(path, &why);
    std::shared_ptr<Asset> fresh;
    if (!file)
        Log::Error("{}: {}", std::string(path), why);
    else
        fresh = LoadFile(key, *file, old.type);
    if (!fresh) {
        // Also overwrites the failure entry that LoadFile has just filed.
        m_Entries[key] = old;
        return false;
    }
    // LoadFile appended the new asset, so a reloaded one moves to the end of the load order.
    if (old.asset) std::erase(m_LoadOrder, old.asset);
    return true;
}

std::shared_ptr<Asset> AssetDatabase::LoadPath(std::string_view path, std::type_index wanted) {
    std::string key = Normalize(path);
    auto typeIt = m_TypeNames.find(wanted);
    // Stays empty for a type that was never registered, which turns the type checks off.
    std::string expected = typeIt == m_TypeNames.end() ? std::string() : typeIt->second;
    if (auto it = m_Entries.find(key); it != m_Entries.end()) {
        if (it->second.asset && !expected.empty() && it->second.type != expected) {
            Log::Error("{}: is a {}, expected a {}", key, it->second.type, expected);
            return nullptr;
        }
        // Null for a filed failure, which is how a broken file is neither read nor reported again.
        return it->second.asset;
    }
    // If a loads b and b loads a, m_Loading is {a, b} and the third call stops here. Nothing is
    // filed, so the outer load still decides what the entry becomes.
    if (std::find(m_Loading.begin(), m_Loading.end(), key) != m_Loading.end() ||
        m_Loading.size() >= kMaxLoadDepth)
        return nullptr;  // the template loader reports cycles in its own context
    std::string why;
    std::optional<fs::path> file = Resolve(path, &why);
    if (!file) {
        Log::Error("{}: {}", std::string(path), why);
        m_Entries[key] = Entry{};
        return nullptr;
    }
    return LoadFile(key, *file, expected);
}

std::shared_ptr<Asset> AssetDatabase::LoadFile(const std::string& key, const fs::path& file,
                                               const std::string& expected) {
    ReadContext ctx(key, this);
    Json doc;
    std::shared_ptr<Asset> asset;
    std::string type;
    m_Loading.push_back(key);
    if (ReadJsonFile(file, ctx, doc)) {
        // For anything but an object, typeIt is just a placeholder; the first branch below handles
        // that case before it is used.
        auto typeIt = doc.is_object() ? doc.find("type") : doc.end();
        if (!doc.is_object()) {
            FailExpected(ctx, "an object with a \"type\" member", doc);
        } else if (typeIt == doc.end() || !typeIt->is_string()) {
            ReadContext::Step step(ctx, "type");
            ctx.Fail("expected the asset type name as text (like \"Material\")");
        } else {
            type = typeIt->get<std::string>();
            ReadContext::Step step(ctx, "type");
            auto loader = m_Loaders.find(type);
            if (loader == m_Loaders.end()) {
                ctx.Fail("unknown asset type '" + type + "'");
            } else if (!expected.empty() && type != expected) {
                ctx.Fail("expected an asset of type " + expected + ", found " + type);
            }
        }
        if (!ctx.Failed()) {
            try {
                // The lookup can't miss: an unknown type has already failed the context.
                asset = m_Loaders.find(type)->second(doc, ctx);
            } catch (const std::exception& e) {
                // Loaders report through ctx; this only guards the frame loop.
                ctx.Fail(std::string("could not be read: ") + e.what());
                asset = nullptr;
            }
            if (!asset && !ctx.Failed()) ctx.Fail("could not be read");
            // An asset returned along with a reported error is dropped, so no half-read asset is
            // shared.
            if (ctx.Failed()) asset = nullptr;
        }
    }
    m_Loading.pop_back();
    if (!asset) {
        Log::Error("{}", ctx.Error());
        // Keeps the type name if it was read; Reload passes it on as the expected type.
        m_Entries[key] = Entry{nullptr, type};
        return nullptr;
    }
    asset->m_Path = key;
    asset->m_AssetType = type;
    m_Entries[key] = Entry{asset, type};
    // Assets loaded by this one's loader were appended during the call above, so they come before
    // it.
    m_LoadOrder.push_back(asset);
    return asset;
}

void AssetDatabase::LoadAllOfType(const std::string& typeName) {
    std::error_code ec;
    if (m_Root.empty() || !fs::is_directory(m_Root, ec)) return;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator
             it(m_Root, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        // Not only regular files: a pipe, a folder or a link out named like
        // data is reported below with what it is, not passed over in silence
        // (a configuration would otherwise read as missing).
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the load order repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Follows links, so if b.json links to a.json in the same folder, both get the key
        // "a.json" and the asset is loaded once.
        std::string key = fs::relative(file, m_Root, ec).generic_string();
        if (ec || key.empty()) continue;
        // Its name in the folder; the key is where a link inside leads.
        const std::string name = file.lexically_relative(m_Root).generic_string();
        // Refused links are filed under name and the other results under key, so both are checked.
        if (m_Entries.count(key) || m_Entries.count(name)) continue;
        // The same rule as for paths in data: a link out of the folder is not read.
        if (std::string why; !Resolve(name, &why)) {
            Log::Error("{}: {}", name, why);
            m_Entries[name] = Entry{};
            continue;
        }
        // The type is in the file, so each unknown file is read once; files of
        // other types are remembered by their type and loaded when asked for.
        ReadContext ctx(key, this);
        Json doc;
        if (!ReadJsonFile(file, ctx, doc)) {
            Log::Error("{}", ctx.Error());
            m_Entries[key] = Entry{};
            continue;
        }
        auto typeIt = doc.is_object() ? doc.find("type") : doc.end();
        if (typeIt == doc.end() || !typeIt->is_string() || typeIt->get<std::string>() != typeName)
            continue;
        LoadFile(key, file, typeName);
    }
}

}  // namespace engine
