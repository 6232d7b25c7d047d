#pragma once
// Where the player's data lives: stored settings and the local service log.

#include <filesystem>
#include <optional>

namespace engine {

// The data folder, created if needed: `overridePath` when given (the
// executable's --data-dir), else SDL's per-user folder for the game
// (~/.local/share/Arcblade/Arcblade/ on Linux, the app's private files on phones).
// Returns an empty path after logging an error when no usable folder can be
// had; a store given the empty path runs in memory.
[[nodiscard]] std::filesystem::path FindDataFolder(
    const std::optional<std::filesystem::path>& overridePath = std::nullopt);

}  // namespace engine
