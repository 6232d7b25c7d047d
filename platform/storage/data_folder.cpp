#include "platform/storage/data_folder.h"

#include <SDL.h>

#include <system_error>

#include "platform/log/log.h"

namespace engine {

std::filesystem::path FindDataFolder(const std::optional<std::filesystem::path>& overridePath) {
    std::filesystem::path folder;
    if (overridePath) {
        folder = *overridePath;
        if (folder.empty()) {
            Log::Error("Data folder: the given folder is empty");
            return {};
        }
    } else {
        // SDL_GetPrefPath needs no SDL_Init and creates the folder itself.
        char* pref = SDL_GetPrefPath("Arcblade", "Arcblade");
        if (!pref) {
            Log::Error("Data folder: no per-user folder is available ({})", SDL_GetError());
            return {};
        }
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Data folder: cannot create {} ({})", folder.string(),
                   ec ? ec.message() : std::string("not a folder"));
        return {};
    }
    return folder;
}

}  // namespace engine
