#pragma once
// PhysicsSettings: the project's physics data (resources/physics.json):
//
//   {
//     "gravity": [0, -9.81, 0],
//     "queriesHitTriggers": true,
//     "layers": { "Default": 0, "Ground": 8, "Player": 9 },
//     "ignoreCollisions": [["Player", "Bullet"], [8, 12]]
//   }
//
// Every key is optional. Layers in "ignoreCollisions" are given by name or
// number. A bad entry is reported with the file, its JSON location and what
// was expected, and skipped; the rest of the file still applies.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"

namespace engine {

class AssetDatabase;
using Json = nlohmann::json;

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::array<std::string, 32> layerNames{"Default"};
    // Bit j of layerMasks[i]: layers i and j collide.
    std::array<uint32_t, 32> layerMasks;

    PhysicsSettings() { layerMasks.fill(~0u); }

    // The game's way in: `path` inside the resources folder, read with the
    // checks every asset gets (a regular file inside the folder, size and
    // nesting limits, each key once). False, with one error line, when the
    // file is refused or is not a JSON object (nothing applies then).
    static bool Load(const AssetDatabase& assets, std::string_view path, PhysicsSettings& out);
    // The same for text or a file given by path (tools, tests); `source`
    // names it in messages (its path in the project).
    static bool Parse(std::string_view text, std::string_view source, PhysicsSettings& out);
    static bool LoadFile(const std::filesystem::path& file, std::string_view source,
                         PhysicsSettings& out);
    // The entries of an already parsed document; false when it is not an object.
    static bool Read(const Json& root, std::string_view source, PhysicsSettings& out);

    // Gives the layers their names (LayerMask).
    void ApplyLayerNames() const;
};

}  // namespace engine
