#include "platform/storage/web/web_storage.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

// The folder's writing back lives with its mounting, in stored_folder.js.
// clang-format off
EM_JS(void, FlushStoredFolderInPage, (), {
    if (Module['flushStoredFolder']) Module['flushStoredFolder']();
});
// clang-format on

}  // namespace

void FlushStoredFolder() {
    FlushStoredFolderInPage();
}

}  // namespace engine::web
