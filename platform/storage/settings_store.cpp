#include "platform/storage/settings_store.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log/log.h"
#if defined(__EMSCRIPTEN__)
#include "platform/storage/web/web_storage.h"
#endif

// Contents
//   1. Schema and statements
//   2. Opening: checks, moving a bad file aside, the in-memory fallback
//   3. Reads and writes

namespace engine {
namespace {

// ---------------------------------------------------------------------------
// 1. Schema and statements

// `value` has no declared type on purpose: with no column affinity SQLite keeps
// exactly what was bound (an INTEGER or a REAL), and the CHECK makes the type
// column and the stored value agree even if someone edits the file by hand.
//
// IF NOT EXISTS: two processes may open one new file at once (the window's
// game and the playtest bot's shadow do); the second finds the table made.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
    "  value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR"
    "                        (type = 'float' AND typeof(value) = 'real'))"
    ");"
    "PRAGMA user_version = 1;";

// A commit has reached the file. In a browser the file lives in memory
// until it is written back to the page's lasting storage, so that starts now.
void Committed(bool persistent, const std::filesystem::path& file) {
#if defined(__EMSCRIPTEN__)
    if (persistent) web::FlushStoredFolder(file.string());
#else
    (void)persistent;
    (void)file;
#endif
}

constexpr const char* kLoadSql = "SELECT key, type, value FROM prefs";
constexpr const char* kSetSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";

// Past this many failures in a row, further ones are not logged until one
// succeeds.
constexpr int kLoggedFailures = 5;

// Resets a statement and drops its bindings when a call is done with it, so no
// statement keeps pointing at a caller's key or holds a read open.
class StatementScope {
  public:
    explicit StatementScope(sqlite3_stmt* s) : m_Stmt(s) {}
    ~StatementScope() {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

  private:
    sqlite3_stmt* m_Stmt;
};

// Keys are always bound, never pasted into SQL. An empty string_view may carry
// a null pointer, which SQLite would bind as NULL rather than as ''.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// First column of the first row of a fixed statement (pragmas, counts).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

// ---------------------------------------------------------------------------
// 2. Opening

// Failures that say the file itself is bad, as opposed to the machine being in
// the way (a lock held by another process, a full disk, a read-only medium,
// no memory). Only the former moves the file aside: a healthy file must never
// be shelved because the disk was full for a moment.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

// SQLite's integrity report spans lines; a log line should not.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    constexpr size_t kMax = 200;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(std::filesystem::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

// The write-ahead log, its index and a rollback journal belong to the file they
// sit beside. They move with it, so the file set aside stays whole for a look
// later and nothing of the old file lingers beside the fresh one.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// What makes a file of the store unusable before SQLite opens it: anything
// at the path but a regular file. SQLite would open a pipe and wait for a
// writer for ever, follow a link out of the data folder, or fail on a folder
// in a way that reads as damage and moves a healthy store aside; none of
// them is the store's fault, so the store is left as it is. Empty when the
// file and its companions are regular files or absent.
std::string NotARegularFile(const std::filesystem::path& file) {
    auto check = [](const std::filesystem::path& p) -> std::string {
        std::error_code ec;
        const std::filesystem::file_status st = std::filesystem::symlink_status(p, ec);
        if (!std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return {};
        using std::filesystem::file_type;
        const file_type t = st.type();
        const char* what = t == file_type::directory                            ? "a folder"
                           : t == file_type::symlink                            ? "a link"
                           : t == file_type::fifo                               ? "a pipe (FIFO)"
                           : t == file_type::character || t == file_type::block ? "a device"
                                                                                : "a special file";
        return fmt::format("{} is {}, not a regular file; the store is left as it is",
                           p.filename().string(), what);
    };
    std::string why = check(file);
    for (std::string_view suffix : kCompanions)
        if (why.empty()) why = check(WithSuffix(file, suffix));
    return why;
}

// Renames `file` (and its companions) to `file.corrupt-YYYYMMDD-HHMMSS`.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& why) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
    aside = base;
    for (int i = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++i)
        aside = WithSuffix(base, fmt::format("-{}", i));

    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (std::string_view suffix : kCompanions) {
        const std::filesystem::path side = WithSuffix(file, suffix);
        if (!Exists(side)) continue;
        std::filesystem::rename(side, WithSuffix(aside, suffix), ec);
        if (ec) std::filesystem::remove(side, ec);
        if (Exists(side)) {
            why = "cannot move or remove " + side.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& dataFolder, SettingsStoreOptions options)
    : m_Options(options) {
    if (dataFolder.empty()) {
        Log::Error("Settings: no data folder was given; settings won't be kept after quitting");
        OpenMemory();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
        Log::Error(
            "Settings: cannot create the data folder {} ({}); settings won't be kept after "
            "quitting",
            dataFolder.string(), ec.message());
        OpenMemory();
        return;
    }

    const std::filesystem::path file = dataFolder / kFileName;
    OpenResult result = OpenFile(file);
    const bool unavailable = result.kind == OpenKind::Unavailable;
    if (result.kind == OpenKind::Damaged) {
        std::filesystem::path aside;
        std::string why;
        if (!MoveAside(file, aside, why)) {
            Log::Error(
                "Settings: {} is not a usable settings database ({}) and cannot be moved "
                "aside ({}); settings won't be kept after quitting",
                file.string(), result.reason, why);
            OpenMemory();
            return;
        }
        Log::Error(
            "Settings: {} is not a usable settings database ({}); moved it aside to {} and "
            "started a fresh one",
            file.string(), result.reason, aside.string());
        result = OpenFile(file);
    }
    if (result.kind == OpenKind::Ok) {
        m_File = file;
        m_Persistent = true;
        Load();
        return;
    }
    Log::Error("Settings: cannot use {} ({}); settings won't be kept after quitting", file.string(),
               result.reason);
    OpenMemory();
    // The file may still be readable (a full disk, a read-only medium): the
    // player then at least sees what was stored, and changes last for the run.
    if (unavailable && NotARegularFile(file).empty()) CopyFrom(file);
    Load();
}

SettingsStore::SettingsStore(InMemoryTag) {
    OpenMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::MemoryCopy() const {
    auto copy = std::make_unique<SettingsStore>(kInMemory);
    Batch batch(*copy);
    for (const auto& [key, value] : m_Values) {
        if (value.kind == Value::Kind::Int) copy->SetInt(key, value.i);
        if (value.kind == Value::Kind::Float) copy->SetFloat(key, value.f);
    }
    return copy;
}

SettingsStore::~SettingsStore() {
    Close();
}

void SettingsStore::Close() {
    for (sqlite3_stmt** s : {&m_Set, &m_Delete, &m_DeleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    // Closing the last connection checkpoints the write-ahead log into the file.
    sqlite3_close(m_Db);
    m_Db = nullptr;
}

SettingsStore::OpenResult SettingsStore::OpenFile(const std::filesystem::path& file) {
    Close();
    if (std::string why = NotARegularFile(file); !why.empty())
        return {OpenKind::Unavailable, std::move(why)};
    const bool existed = Exists(file);
    auto fail = [&](int rc, std::string reason) {
        Close();
        // A file that was not there and cannot be made is the machine's fault.
        return OpenResult{existed && IsDamage(rc) ? OpenKind::Damaged : OpenKind::Unavailable,
                          std::move(reason)};
    };

    int rc =
        sqlite3_open_v2(file.string().c_str(), &m_Db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
    sqlite3_extended_result_codes(m_Db, 1);
    sqlite3_busy_timeout(m_Db, m_Options.busyTimeoutMs);
    // SQLite quietly falls back to read-only when the file is write-protected.
    if (sqlite3_db_readonly(m_Db, "main") == 1)
        return fail(SQLITE_READONLY, "the file is read-only");

    // Everything is checked before anything is written, so a file that is
    // turned away is moved aside as it was found. The first read of the header
    // is where garbage fails, as "not a database". The file is a few pages:
    // checking every one costs next to nothing once a run and finds damage
    // before a read stumbles on it mid-game.
    std::string text;
    rc = QueryText(m_Db, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
    if (text != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + OneLine(text));

    rc = QueryText(
        m_Db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", text);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
    const bool fresh = text == "0";
    if (fresh) {
        rc = QueryText(
            m_Db, "SELECT group_concat(name, ', ') FROM sqlite_master WHERE type = 'table'", text);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
        if (!text.empty())
            return fail(SQLITE_MISMATCH, "it has tables (" + text + ") but no prefs table");
    } else {
        // Columns are checked by name, not the CHECK clauses, so a file from an
        // earlier build with looser constraints is still read.
        rc = QueryText(m_Db,
                       "SELECT group_concat(name || CASE WHEN pk = 1 THEN ' (key)' ELSE '' END, "
                       "', ') FROM (SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                       text);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
        if (text != "key (key), type, value")
            return fail(SQLITE_MISMATCH,
                        "the prefs table has columns " + text + " instead of key, type, value");
    }

    rc = QueryText(m_Db, "PRAGMA journal_mode = WAL", text);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
    if (text != "wal")
        Log::Warning(
            "Settings: {} cannot use a write-ahead log and stays in journal mode '{}'; "
            "every write is still committed before it returns",
            file.string(), text);
    // In WAL mode a commit appends to the log; FULL also syncs the log to the
    // medium on every commit, NORMAL only at checkpoints. Either way a commit has
    // reached the operating system before the setter returns, which is what
    // survives the process being killed.
    rc = sqlite3_exec(m_Db,
                      m_Options.sync == SettingsStoreOptions::Sync::Full
                          ? "PRAGMA synchronous = FULL; PRAGMA fullfsync = ON;"
                            " PRAGMA checkpoint_fullfsync = ON;"
                          : "PRAGMA synchronous = NORMAL;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
    if (fresh) {
        rc = sqlite3_exec(m_Db,
                          (std::string("BEGIN IMMEDIATE; ") + kCreateTable + " COMMIT;").c_str(),
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(m_Db, rc));
    }

    OpenResult prepared = Prepare();
    if (prepared.kind != OpenKind::Ok) Close();
    return prepared;
}

SettingsStore::OpenResult SettingsStore::Prepare() {
    struct Entry {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    for (Entry e : {Entry{&m_Set, kSetSql}, Entry{&m_Delete, kDeleteSql},
                    Entry{&m_DeleteAll, kDeleteAllSql}}) {
        int rc = sqlite3_prepare_v3(m_Db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr);
        if (rc != SQLITE_OK)
            return {IsDamage(rc) ? OpenKind::Damaged : OpenKind::Unavailable, ErrorText(m_Db, rc)};
    }
    return {};
}

void SettingsStore::OpenMemory() {
    Close();
    m_File.clear();
    m_Persistent = false;
    int rc = sqlite3_open(":memory:", &m_Db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_Db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && Prepare().kind == OpenKind::Ok) return;
    // Only when out of memory; every call then answers defaults and logs.
    Log::Error("Settings: cannot create even an in-memory store ({})", ErrorText(m_Db, rc));
    Close();
}

void SettingsStore::CopyFrom(const std::filesystem::path& file) {
    if (!m_Set || !Exists(file)) return;
    sqlite3* src = nullptr;
    sqlite3_stmt* rows = nullptr;
    int copied = 0;
    if (sqlite3_open_v2(file.string().c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                        nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(src, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            StatementScope scope(m_Set);
            sqlite3_bind_value(m_Set, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(m_Set, 2, sqlite3_column_value(rows, 1));
            sqlite3_bind_value(m_Set, 3, sqlite3_column_value(rows, 2));
            // Rows that break the schema's checks are simply not copied.
            if (sqlite3_step(m_Set) == SQLITE_DONE) ++copied;
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(src);
    if (copied > 0)
        Log::Info("Settings: read {} stored values from {}; changes last until quitting", copied,
                  file.string());
}

// ---------------------------------------------------------------------------
// 3. Reads and writes

void SettingsStore::Load() {
    m_Values.clear();
    if (!m_Db) return;
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(m_Db, kLoadSql, -1, &rows, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(rows)) != SQLITE_ROW) break;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        if (!key) continue;  // the schema allows none; a hand-edited file might
        Value v;
        const std::string_view t = type ? type : "";
        const int stored = sqlite3_column_type(rows, 2);
        if (t == kIntType && stored == SQLITE_INTEGER) {
            // Only a hand-edited file can hold an integer that doesn't fit.
            const sqlite3_int64 n = sqlite3_column_int64(rows, 2);
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                v.kind = Value::Kind::Int;
                v.i = static_cast<int>(n);
            }
        } else if (t == kFloatType && stored == SQLITE_FLOAT) {
            // Stored as the double of the float, so this is exact.
            v.kind = Value::Kind::Float;
            v.f = static_cast<float>(sqlite3_column_double(rows, 2));
        }
        m_Values.insert_or_assign(
            std::string(key, static_cast<size_t>(sqlite3_column_bytes(rows, 0))), v);
    }
    if (rc != SQLITE_DONE)
        Log::Error(
            "Settings: cannot read the stored values from {} ({}); those not read give "
            "their defaults",
            m_File.empty() ? std::string("memory") : m_File.string(), sqlite3_errmsg(m_Db));
    sqlite3_finalize(rows);
}

void SettingsStore::Remember(std::string_view key, const Value& value) {
    if (auto it = m_Values.find(key); it != m_Values.end())
        it->second = value;
    else
        m_Values.emplace(std::string(key), value);
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && v->kind == Value::Kind::Int ? v->i : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && v->kind == Value::Kind::Float ? v->f : defaultValue;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!m_Set) return (void)Write(nullptr, "store", key);
    StatementScope scope(m_Set);
    BindText(m_Set, 1, key);
    BindText(m_Set, 2, kIntType);
    sqlite3_bind_int64(m_Set, 3, value);
    if (Write(m_Set, "store", key)) Remember(key, Value{Value::Kind::Int, value, 0.0f});
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Settings: NaN cannot be stored under '{}'; the previous value stays", key);
        return;
    }
    if (!m_Set) return (void)Write(nullptr, "store", key);
    StatementScope scope(m_Set);
    BindText(m_Set, 1, key);
    BindText(m_Set, 2, kFloatType);
    sqlite3_bind_double(m_Set, 3, static_cast<double>(value));
    if (Write(m_Set, "store", key)) Remember(key, Value{Value::Kind::Float, 0, value});
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!m_Delete) return (void)Write(nullptr, "delete", key);
    StatementScope scope(m_Delete);
    BindText(m_Delete, 1, key);
    if (!Write(m_Delete, "delete", key)) return;
    if (auto it = m_Values.find(key); it != m_Values.end()) m_Values.erase(it);
}

void SettingsStore::DeleteAll() {
    if (!m_DeleteAll) return (void)Write(nullptr, "delete", "all keys");
    StatementScope scope(m_DeleteAll);
    if (Write(m_DeleteAll, "delete", "all keys")) m_Values.clear();
}

bool SettingsStore::Write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    if (m_BatchDepth > 0 && m_BatchFailed) {
        // The batch is already undone; storing part of it now would make a
        // state the game was never in.
        LogWriteFailure(what, key, "an earlier write of the same batch failed");
        return false;
    }
    // Outside a batch each statement runs in autocommit mode: its own
    // transaction, committed (and with Sync::Full synced) before sqlite3_step
    // returns. Inside one it joins the batch's transaction.
    const int rc = stmt ? sqlite3_step(stmt) : SQLITE_NOMEM;
    if (rc == SQLITE_DONE) {
        if (m_BatchDepth == 0) Committed(m_Persistent, m_File);
        if (m_WriteFailures > 0)
            Log::Info("Settings: writes work again after {} failed", m_WriteFailures);
        m_WriteFailures = 0;
        return true;
    }
    const std::string why = m_Db ? sqlite3_errmsg(m_Db) : "no store";
    // A failed statement rolls itself back; should a transaction still be open,
    // later writes would sit uncommitted in it, so end it. Inside a batch that
    // undoes the batch's earlier writes too, which is the point: all or none.
    if (m_Db && !sqlite3_get_autocommit(m_Db))
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    LogWriteFailure(what, key, why);
    if (m_BatchDepth > 0) {
        // The copy had the batch's earlier writes; the file no longer does.
        m_BatchFailed = true;
        Load();
    }
    return false;
}

void SettingsStore::LogWriteFailure(std::string_view what, std::string_view key,
                                    std::string_view why) {
    ++m_WriteFailures;
    if (m_WriteFailures <= kLoggedFailures)
        Log::Error("Settings: cannot {} '{}' in {} ({}){}{}", what, key,
                   m_File.empty() ? std::string("memory") : m_File.string(), why,
                   m_BatchDepth > 0 ? "; nothing of its batch is stored" : "",
                   m_WriteFailures == kLoggedFailures
                       ? "; further failures are not logged until a write succeeds"
                       : "");
}

SettingsStore::Batch::Batch(SettingsStore& store) : m_Store(store) {
    m_Store.BeginBatch();
}

SettingsStore::Batch::~Batch() {
    m_Store.EndBatch();
}

void SettingsStore::BeginBatch() {
    if (m_BatchDepth++ > 0) return;
    m_BatchFailed = false;
    if (!m_Db) return;  // every write then fails on its own, and says so
    // IMMEDIATE takes the write lock now, so a read-then-write inside the
    // batch (raise the highest level if passed) cannot interleave with
    // another process.
    const int rc = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        m_BatchFailed = true;
        LogWriteFailure("begin", "a batch of writes", sqlite3_errmsg(m_Db));
    }
}

void SettingsStore::EndBatch() {
    if (--m_BatchDepth > 0) return;
    const bool failed = m_BatchFailed;
    m_BatchFailed = false;
    if (!m_Db || sqlite3_get_autocommit(m_Db)) return;  // nothing open (rolled back already)
    if (failed) {
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const int rc = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Committed(m_Persistent, m_File);
        return;
    }
    const std::string why = sqlite3_errmsg(m_Db);
    if (!sqlite3_get_autocommit(m_Db)) sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    LogWriteFailure("commit", "a batch of writes", why + "; nothing of it is stored");
    Load();
}

}  // namespace engine
