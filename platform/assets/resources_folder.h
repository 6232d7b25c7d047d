#pragma once
// Where the authored data is: `--resources DIR` when given, otherwise the
// `resources` folder beside the executable (or a few folders up, as in a
// build tree), otherwise the one in the source tree the program was built
// from.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ResourcesLookup {
    std::optional<std::filesystem::path> folder;
    std::string error;  // why nothing was found, for the user
};

// `override` is the command line's value (empty when not given); `argv0` is
// used when the executable's own path cannot be read from the system.
ResourcesLookup FindResourcesFolder(const std::string& override, const char* argv0);

}  // namespace engine
