#include "platform/storage/data_folder.h"

#if defined(__EMSCRIPTEN__)
#include "platform/storage/web/web_storage.h"
#else
#include <SDL.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace engine {

namespace {

// A folder can exist and still refuse new files (read-only medium, no write
// permission, a pseudo file system). The store would then quietly run in
// memory; trying to make a file finds that out before anything relies on it.
bool CanMakeFilesIn(const std::filesystem::path& folder, std::string& why) {
    const std::filesystem::path probe =
        folder / (".write-check-" + std::to_string(static_cast<long>(::getpid())));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

std::filesystem::path FindDataFolder(const DataFolderNames& names,
                                     const std::optional<std::filesystem::path>& overridePath) {
    std::filesystem::path folder;
    if (overridePath) {
        folder = *overridePath;
        if (folder.empty()) {
            Log::Error("Data folder: the given folder is empty");
            return {};
        }
    } else {
#if defined(__EMSCRIPTEN__)
        // In a browser: the folder the page keeps in IndexedDB.
        folder = web::kStoredFolder;
#else
        // SDL_GetPrefPath needs no SDL_Init and creates the folder itself.
        char* pref = SDL_GetPrefPath(names.organisation.c_str(), names.application.c_str());
        if (!pref) {
            Log::Error("Data folder: no per-user folder is available ({})", SDL_GetError());
            return {};
        }
        folder = pref;
        SDL_free(pref);
#endif
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Data folder: cannot create {} ({})", folder.string(),
                   ec ? ec.message() : std::string("not a folder"));
        return {};
    }
    std::string why;
    if (!CanMakeFilesIn(folder, why)) {
        Log::Error("Data folder: cannot write in {} ({})", folder.string(), why);
        return {};
    }
    return folder;
}

}  // namespace engine
