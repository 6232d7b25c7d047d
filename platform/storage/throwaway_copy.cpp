/*
 * Fills a fresh temporary folder with a copy of a data folder's settings database and a given list
 * of files, and removes it when the object is destroyed. The constructor makes the folder first,
 * then copies the database through SQLite and the other files byte by byte. A failed copy costs
 * only that file: it is logged and the rest goes on.
 */
#include "platform/storage/throwaway_copy.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/settings_store.h"

namespace engine {

namespace {

bool IsRegular(const std::filesystem::path& p) {
    std::error_code ec;
    // The status is that of the path itself, not of a link's target, so a symlink to a regular
    // file is refused too.
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec));
}

bool Absent(const std::filesystem::path& p) {
    std::error_code ec;
    // A dangling symlink counts as present here, because the link itself exists.
    return !std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// The store read through SQLite, so a write-ahead log beside it is taken in
// and the copy is one consistent state. Opened read-only; its companions are
// checked first, since SQLite would wait for ever on a pipe in their place.
bool CopyStore(const std::filesystem::path& from, const std::filesystem::path& to,
               std::string& why) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = from;
        side += suffix;
        if (!Absent(side) && !IsRegular(side)) {
            why = side.filename().string() + " is not a regular file";
            return false;
        }
    }
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    int rc =
        sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
        if (!backup) {
            rc = sqlite3_errcode(dst);
        } else {
            // A page count of -1 copies the whole database in one step. Success is then
            // SQLITE_DONE, which is turned into SQLITE_OK below so that one test covers every
            // path.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) why = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    // Backup errors are recorded on the destination handle, so its message replaces the source's
    // when it has one.
    if (rc != SQLITE_OK && dst && sqlite3_errcode(dst) != SQLITE_OK) why = sqlite3_errmsg(dst);
    // Both are closed on every path: a failed open can still leave a handle to release, and
    // closing null does nothing.
    sqlite3_close(dst);
    sqlite3_close(src);
    return rc == SQLITE_OK;
}

}  // namespace

ThrowawayCopy::ThrowawayCopy(const std::filesystem::path& folder,
                             std::initializer_list<const char*> files) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        Log::Error("Throwaway copy: no temporary folder ({})", ec.message());
        return;
    }
    std::string pattern = (base / "arcblade-copy-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder owner-only, under a name no one else has.
    if (!::mkdtemp(name.data())) {
        Log::Error("Throwaway copy: cannot make a temporary folder in {} ({})", base.string(),
                   std::error_code(errno, std::generic_category()).message());
        return;
    }
    // Set only once the folder exists; an empty m_Path tells the destructor there is nothing to
    // remove.
    m_Path = name.data();
    if (folder.empty()) return;

    const std::filesystem::path store = folder / SettingsStore::kFileName;
    std::string why;
    if (IsRegular(store)) {
        if (!CopyStore(store, m_Path / SettingsStore::kFileName, why)) {
            Log::Warning(
                "Throwaway copy: the stored settings in {} can't be copied ({}); "
                "the run starts without them",
                store.string(), why);
            // A half-written database must not stay behind, or the run would open it instead of
            // starting without settings.
            std::filesystem::remove(m_Path / SettingsStore::kFileName, ec);
        }
    } else if (!Absent(store)) {
        Log::Warning("Throwaway copy: {} is not a regular file; the run starts without it",
                     store.string());
    }
    for (const char* file : files) {
        const std::filesystem::path from = folder / file;
        // Missing files are skipped without a warning.
        if (!IsRegular(from)) continue;
        std::filesystem::copy_file(from, m_Path / file, ec);
        if (ec)
            Log::Warning("Throwaway copy: {} can't be copied ({})", from.string(), ec.message());
    }
}

ThrowawayCopy::~ThrowawayCopy() {
    if (m_Path.empty()) return;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_Path, ec);
}

}  // namespace engine
