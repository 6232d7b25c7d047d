#pragma once
// Stored files in a browser. The page's file system lives in memory; the
// folder kStoredFolder is kept in the browser's IndexedDB: it is filled from
// there before the game starts (stored_folder.js) and written back after
// every committed write. IndexedDB writes in the background, so a tab closed
// at once could lose the last one; the committed file and its side files are
// therefore also copied at once into the page's synchronous storage, which
// the next visit prefers when it is newer. A reload or a closed tab finds
// what was committed.

#include <string>

namespace engine::web {

inline constexpr const char* kStoredFolder = "/persist";

// `committedFile` (in kStoredFolder) has just had a write committed: keeps
// it and its side files (the same name with a suffix) at once, then starts
// writing the whole folder back to IndexedDB. Writes asked for while one
// runs are folded into one more run after it, so none is lost and none waits.
void FlushStoredFolder(const std::string& committedFile);

}  // namespace engine::web
