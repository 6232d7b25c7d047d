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

#include "platform/math/math.h"

namespace engine {

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::array<std::string, 32> layerNames{"Default"};
    // Bit j of layerMasks[i]: layers i and j collide.
    std::array<uint32_t, 32> layerMasks;

    PhysicsSettings() { layerMasks.fill(~0u); }

    // `source` names the text in messages (its path in the project).
    // False when the text is not a JSON object at all (nothing applies then).
    static bool Parse(std::string_view text, std::string_view source, PhysicsSettings& out);
    // False when the file cannot be read or is not a JSON object.
    static bool LoadFile(const std::filesystem::path& file, std::string_view source,
                         PhysicsSettings& out);

    // Gives the layers their names (LayerMask).
    void ApplyLayerNames() const;
};

}  // namespace engine
