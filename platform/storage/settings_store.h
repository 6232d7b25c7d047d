#pragma once
// The settings store: integer and float values under text keys, kept in one
// SQLite file (`prefs.sqlite`) in the player's data folder.
//
// What the game can rely on:
// - Every setter has committed its change before it returns, so a value that was
//   set survives the process being killed right afterwards (and, with
//   Sync::Full, a power cut). Nothing waits for quit; there is no Flush().
// - Values that only make sense together are written inside a Batch: they are
//   committed as one when the batch ends, so after a kill, a power cut or a
//   failed write either all of them are stored or none.
// - No call throws or crashes. A file that is not a usable settings database
//   (garbage bytes, a foreign schema, a damaged page) is renamed to
//   `prefs.sqlite.corrupt-YYYYMMDD-HHMMSS`, one error line says which file and
//   why, and the store starts afresh. A write that fails (disk full, lock held
//   by another process, read-only medium) logs an error and leaves the store
//   usable; reads go on working. When no database file can be used at all, the
//   store runs in memory and logs that settings won't be kept.
// - Reads are answered from a copy of the stored values kept in memory: a
//   hash lookup, no query, no allocation (the sound manager reads the volumes
//   every frame). Every write goes to the file first and reaches the copy
//   only once the file has it, so the copy never shows what is not stored;
//   a batch that fails is read back from the file.
// - One writer: the copy is read from the file when the store opens, and
//   values another store or process writes to the same file afterwards are
//   not seen until it is opened again. The game keeps one store per data
//   folder, so nothing else writes there while it runs.
// - Each key holds one type at a time. Setting a key with the other type
//   replaces its value and type. Reading a key with the other type answers the
//   default, the same as an absent key (HasKey still says true): an int never
//   silently turns into a float or back.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SettingsStoreOptions {
    // Full: each commit is flushed to the medium (fsync of the write-ahead
    // log), so it survives a power cut too. Normal: each commit reaches the
    // operating system before the setter returns, which survives the process
    // being killed, but a power cut may lose the last few commits (never the
    // consistency of the file). Normal is cheaper on phones' flash.
    enum class Sync { Full, Normal };
    Sync sync = Sync::Full;
    // How long opening or a write waits for another process's lock on the file.
    int busyTimeoutMs = 1000;
};

class SettingsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    struct InMemoryTag {};
    static constexpr InMemoryTag kInMemory{};

    // Opens or creates `dataFolder/prefs.sqlite` (creating the folder). An empty
    // path means there is nowhere to keep settings: the store runs in memory.
    explicit SettingsStore(const std::filesystem::path& dataFolder,
                           SettingsStoreOptions options = {});
    // A store that keeps nothing beyond its own life, without complaint (tools,
    // tests that don't care about the file).
    explicit SettingsStore(InMemoryTag);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // NaN can't be stored (SQLite turns it into NULL): it is logged and the
    // previous value stays.
    void SetFloat(std::string_view key, float value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Erases every key in one transaction.
    void DeleteAll();

    // Writes made while a Batch lives go into one transaction, committed when
    // the outermost batch ends. Reads inside see the batch's own writes. When
    // a write inside fails, the batch's earlier writes are undone too (one
    // error line) and its later writes are refused.
    class Batch {
      public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsStore& m_Store;
    };

    // False when the store runs in memory and nothing will outlive it.
    [[nodiscard]] bool IsPersistent() const { return m_Persistent; }
    // The database file; empty in memory.
    [[nodiscard]] const std::filesystem::path& FilePath() const { return m_File; }

    // A store in memory with the same values, which keeps nothing beyond its
    // own life: for a forked process, which must never write its parent's
    // file. Rows that read as neither type stay behind.
    [[nodiscard]] std::unique_ptr<SettingsStore> MemoryCopy() const;

  private:
    enum class OpenKind { Ok, Damaged, Unavailable };
    struct OpenResult {
        OpenKind kind = OpenKind::Ok;
        std::string reason;
    };

    // A stored value as the reads see it.
    struct Value {
        // Other: a row only a hand-edited file can hold (an int out of
        // range, a type that disagrees with its value). It exists for HasKey
        // and reads as the default for both types.
        enum class Kind : uint8_t { Int, Float, Other };
        Kind kind = Kind::Other;
        int i = 0;
        float f = 0.0f;
    };
    // Lets a string_view find a std::string key without making one.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    OpenResult OpenFile(const std::filesystem::path& file);
    void OpenMemory();
    OpenResult Prepare();
    void CopyFrom(const std::filesystem::path& file);
    void Close();
    // Reads every stored value into m_Values (after opening, and after a
    // batch was rolled back).
    void Load();
    void Remember(std::string_view key, const Value& value);
    const Value* Find(std::string_view key) const;

    bool Write(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    void BeginBatch();
    void EndBatch();
    void LogWriteFailure(std::string_view what, std::string_view key, std::string_view why);

    SettingsStoreOptions m_Options;
    std::filesystem::path m_File;
    bool m_Persistent = false;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Set = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    // Consecutive failed writes; past a few, further ones are not logged until
    // a write succeeds again (a volume slider would otherwise flood the log).
    int m_WriteFailures = 0;
    int m_BatchDepth = 0;
    // The open batch has failed and was rolled back: its remaining writes are refused.
    bool m_BatchFailed = false;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> m_Values;
};

}  // namespace engine
