#pragma once
// Where the player's data lives: stored settings and the local service log.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The names the per-user data folder is filed under; the app gives its own.
struct DataFolderNames {
    std::string organisation;
    std::string application;
};

// The data folder, created if needed and checked to take new files:
// `overridePath` when given (the executable's --data-dir), else SDL's
// per-user folder for the app (~/.local/share/<organisation>/<application>/
// on Linux, the app's private files on phones; in a browser the folder the
// page keeps in IndexedDB, platform/storage/web). Returns an empty path after
// logging an error when no usable folder can be had; a store given the empty
// path runs in memory.
[[nodiscard]] std::filesystem::path FindDataFolder(
    const DataFolderNames& names,
    const std::optional<std::filesystem::path>& overridePath = std::nullopt);

}  // namespace engine
