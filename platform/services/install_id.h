#pragma once
// The device identifier the outside services see: a random install id made
// once and kept in the data folder (file "install_id"), never a hardware id.
// A missing or damaged file gets a new id; the file is replaced atomically,
// so a crash while writing it leaves either the old id or the new one.

#include <filesystem>
#include <string>

namespace engine {

// The file in the data folder.
inline constexpr const char* kInstallIdFile = "install_id";

// 32 lower-case hex digits. With an empty folder (settings in memory) the id
// lives for this run only.
std::string LoadOrCreateInstallId(const std::filesystem::path& dataFolder);

// Whether text is an install id as made above.
bool IsInstallId(const std::string& text);

}  // namespace engine
