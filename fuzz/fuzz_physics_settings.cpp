// Arbitrary bytes as the project's physics settings: reading must end in
// settings or one error, never a crash, a hang or a leak, and what it gives
// keeps the collision matrix symmetric.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/physics/physics_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    engine::PhysicsSettings settings;
    if (!engine::PhysicsSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "physics.json", settings))
        return 0;
    for (size_t a = 0; a < 32; ++a)
        for (size_t b = 0; b < 32; ++b)
            if (((settings.layerMasks[a] >> b) & 1u) != ((settings.layerMasks[b] >> a) & 1u))
                std::abort();  // a pair ignored one way only
    return 0;
}
