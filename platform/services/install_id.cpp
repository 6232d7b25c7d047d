/*
 * Reads the install id from the data folder, or makes a random one and stores it there. A stored
 * line is used only if IsInstallId accepts it; otherwise the id comes from NewId.
 */
#include "platform/services/install_id.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/atomic_file.h"
#include "platform/log/log.h"

namespace engine {

namespace {

std::string NewId() {
    std::random_device rd;  // the system's random source, not the game's seeded one
    std::string id;
    id.reserve(32);
    static const char* kHex = "0123456789abcdef";
    // Four 32-bit draws of eight digits each give the 32. Bytes go lowest first, high digit before
    // low: 0x12345678 becomes "78563412".
    for (int i = 0; i < 4; ++i) {
        uint32_t v = rd();
        for (int k = 0; k < 4; ++k) {
            id.push_back(kHex[(v >> (k * 8 + 4)) & 0xf]);
            id.push_back(kHex[(v >> (k * 8)) & 0xf]);
        }
    }
    return id;
}

}  // namespace

// Not inlined: g++ 12 at -O3 otherwise reasons from the size check into a
// false out-of-bounds warning about returning the checked string.
[[gnu::noinline]] bool IsInstallId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string LoadOrCreateInstallId(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return NewId();
    std::filesystem::path file = dataFolder / kInstallIdFile;
    std::error_code ec;
    // symlink_status doesn't follow links, so a link here counts as not regular even if it points
    // to a good id file.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
        std::ifstream in(file);
        std::string text;
        // getline drops the line break, leaving 32 characters; a failed read leaves the text
        // empty, which the size check rejects.
        std::getline(in, text);
        if (IsInstallId(text)) return text;
        Log::Warning("Install id file '{}' is damaged; a new install id is made", file.string());
    } else if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        Log::Warning("Install id file '{}' is not a regular file; a new install id is made",
                     file.string());
        std::filesystem::remove(file, ec);
    }
    std::string id = NewId();
    std::string line = id;
    line.push_back('\n');
    if (std::string error; !WriteFileAtomically(file, line, error, 0600))
        Log::Warning("Install id file '{}' can't be written; the id lasts for this run only",
                     file.string());
    return id;
}

}  // namespace engine
