#include "platform/storage/web/web_storage.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

// The folder's writing back lives with its mounting, in stored_folder.js.
// clang-format off
EM_JS(void, FlushStoredFolderInPage, (const char* file), {
    if (Module['keepCommittedFile']) Module['keepCommittedFile'](UTF8ToString(file));
    if (Module['flushStoredFolder']) Module['flushStoredFolder']();
});
// clang-format on

}  // namespace

void FlushStoredFolder(const std::string& committedFile) {
    FlushStoredFolderInPage(committedFile.c_str());
}

}  // namespace engine::web
