#pragma once
// Stored files in a browser. The page's file system lives in memory; the
// folder kStoredFolder is kept in the browser's IndexedDB: it is filled from
// there before the game starts (stored_folder.js) and written back after
// every committed settings write, so a reload or a closed tab finds what was
// committed.

namespace engine::web {

inline constexpr const char* kStoredFolder = "/persist";

// Starts writing the stored folder back to IndexedDB. The browser does that
// in the background; writes asked for while one runs are folded into one
// more run after it, so none is lost and none waits.
void FlushStoredFolder();

}  // namespace engine::web
