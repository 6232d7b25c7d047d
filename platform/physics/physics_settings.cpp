/*
 * Turns a JSON document into gravity, the trigger setting, layer names and the layer collision
 * masks. Three entry points obtain the JSON from an asset, a file or plain text, and all end in
 * Read, which applies entries one by one on top of what the output already holds. Layer names
 * reach LayerMask through a separate call made after reading, while PhysicsWorld::Apply takes the
 * other values.
 */
#include "platform/physics/physics_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/assets/field_codec.h"
#include "platform/assets/json_file.h"
#include "platform/log/log.h"
#include "platform/physics/layer_mask.h"

namespace engine {

namespace {

// Builds a JSON Pointer for messages. Each character of the key is escaped once, so a slash inside
// a name is not taken for a level: "a/b" under "/layers" gives "/layers/a~1b".
std::string Pointer(std::string_view base, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return std::string(base) + "/" + escaped;
}

// A layer given by number (0..31) or by a name from "layers"; -1 when bad.
int ReadLayer(const Json& j, const std::string& where, std::string_view source,
              const PhysicsSettings& s) {
    // The range is checked on the wide integer before narrowing to int. A number written as 8.0 is
    // not an integer here and falls through to the last error.
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v >= 0 && v < 32) return int(v);
        Log::Error("{}: {}: expected a layer number 0..31, got {}", source, where, v);
        return -1;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        // Unnamed layers hold empty strings, so without the empty check a "" in the file would
        // match the first unnamed one.
        for (int i = 0; i < 32; ++i)
            if (!name.empty() && s.layerNames[size_t(i)] == name) return i;
        Log::Error("{}: {}: unknown layer \"{}\" (name it under \"layers\" first)", source, where,
                   name);
        return -1;
    }
    Log::Error("{}: {}: expected a layer name or number, got {}", source, where, ShortJson(j));
    return -1;
}

}  // namespace

namespace {

// Returns false so that callers can log and leave in one statement, before the output has been
// touched.
bool Refused(const ReadContext& ctx) {
    Log::Error("{}; physics settings keep their defaults", ctx.Error());
    return false;
}

}  // namespace

bool PhysicsSettings::Parse(std::string_view text, std::string_view source, PhysicsSettings& out) {
    ReadContext ctx{std::string(source)};
    Json root;
    if (!ParseJson(text, ctx, root)) return Refused(ctx);
    return Read(root, source, out);
}

bool PhysicsSettings::LoadFile(const std::filesystem::path& file, std::string_view source,
                               PhysicsSettings& out) {
    ReadContext ctx{std::string(source)};
    Json root;
    if (!ReadJsonFile(file, ctx, root)) return Refused(ctx);
    return Read(root, source, out);
}

bool PhysicsSettings::Load(const AssetDatabase& assets, std::string_view path,
                           PhysicsSettings& out) {
    ReadContext ctx{std::string(path)};
    Json root;
    if (!assets.ReadJson(path, ctx, root)) return Refused(ctx);
    return Read(root, path, out);
}

bool PhysicsSettings::Read(const Json& root, std::string_view source, PhysicsSettings& out) {
    if (!root.is_object()) {
        Log::Error("{}: expected a JSON object at the top, got {}", source, ShortJson(root));
        return false;
    }
    // Layer names first: the pairs below may use them.
    static const char* const kOrder[] = {"gravity", "queriesHitTriggers", "layers",
                                         "ignoreCollisions"};
    std::vector<std::string> keys(std::begin(kOrder), std::end(kOrder));
    // The JSON library iterates keys alphabetically, which would put "ignoreCollisions" before
    // "layers". Keys outside the fixed order are appended so that they still reach the warning
    // below.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) keys.push_back(it.key());
    for (const std::string& key : keys) {
        // The fixed keys are listed whether or not the file has them, and indexing a const object
        // with a missing key is undefined.
        if (!root.contains(key)) continue;
        const Json& v = root[key];
        std::string where = Pointer("", key);
        if (key == "gravity") {
            bool ok = v.is_array() && v.size() == 3;
            // All three numbers are checked before gravity is written, so it is replaced whole or
            // left alone. The float limit matters because 1e39 is finite as a double but does not
            // fit a float.
            for (size_t i = 0; ok && i < 3; ++i)
                ok = v[i].is_number() && std::isfinite(v[i].get<double>()) &&
                     std::fabs(v[i].get<double>()) <= double(std::numeric_limits<float>::max());
            if (!ok) {
                Log::Error("{}: {}: expected three numbers [x, y, z], got {}", source, where,
                           ShortJson(v));
                continue;
            }
            out.gravity = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        } else if (key == "queriesHitTriggers") {
            if (!v.is_boolean()) {
                Log::Error("{}: {}: expected true or false, got {}", source, where, ShortJson(v));
                continue;
            }
            out.queriesHitTriggers = v.get<bool>();
        } else if (key == "layers") {
            if (!v.is_object()) {
                Log::Error("{}: {}: expected an object of layer names to numbers, got {}", source,
                           where, ShortJson(v));
                continue;
            }
            for (auto l = v.begin(); l != v.end(); ++l) {
                std::string at = Pointer(where, l.key());
                if (l.key().empty()) {
                    Log::Error("{}: {}: a layer name must not be empty", source, at);
                    continue;
                }
                const Json& n = l.value();
                // Anything but an integer becomes -1, so the one range test below rejects 8.5, "8"
                // and 40 alike.
                long long layer = n.is_number_integer() ? n.get<long long>() : -1;
                if (layer < 0 || layer >= 32) {
                    Log::Error("{}: {}: expected a layer number 0..31, got {}", source, at,
                               ShortJson(n));
                    continue;
                }
                std::string& slot = out.layerNames[size_t(layer)];
                // Layer 0 starts out as "Default" and may be renamed; elsewhere the first name
                // stays. With "Enemy" and "Ground" both at 8, Enemy comes first alphabetically and
                // Ground is reported.
                if (!slot.empty() && slot != l.key() && !(layer == 0 && slot == "Default")) {
                    Log::Error("{}: {}: layer {} is already named \"{}\"", source, at, layer, slot);
                    continue;
                }
                slot = l.key();
            }
        } else if (key == "ignoreCollisions") {
            if (!v.is_array()) {
                Log::Error("{}: {}: expected a list of layer pairs, got {}", source, where,
                           ShortJson(v));
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                std::string at = where + "/" + std::to_string(i);
                const Json& pair = v[i];
                if (!pair.is_array() || pair.size() != 2) {
                    Log::Error("{}: {}: expected a pair of layers [a, b], got {}", source, at,
                               ShortJson(pair));
                    continue;
                }
                // Both sides are read before either is tested, so a pair with two bad layers
                // reports both.
                int a = ReadLayer(pair[0], at + "/0", source, out);
                int b = ReadLayer(pair[1], at + "/1", source, out);
                if (a < 0 || b < 0) continue;
                // Both directions are cleared because ShouldPair looks at the mask of one side
                // only. For [8, 12], bit 12 goes from mask 8 and bit 8 from mask 12; [8, 8] stops
                // layer 8 from colliding with itself.
                out.layerMasks[size_t(a)] &= ~(1u << b);
                out.layerMasks[size_t(b)] &= ~(1u << a);
            }
        } else {
            Log::Warning("{}: {}: unknown physics setting, ignored", source, where);
        }
    }
    // Skipped entries do not change the result: true means the document was an object, not that
    // every entry applied.
    return true;
}

// Passes on all 32 slots, including the empty names of unnamed layers.
void PhysicsSettings::ApplyLayerNames() const {
    for (int i = 0; i < 32; ++i)
        LayerMask::SetLayerName(i, layerNames[size_t(i)]);
}

}  // namespace engine
