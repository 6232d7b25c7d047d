/*
 * Runs the settings store on real SQLite files in temporary folders and checks what a key reads
 * as, which row lands in the file, and what happens when the file is damaged, locked or can't be
 * made. A test writes through one store and then looks from outside it, through a second store on
 * the same folder or a plain connection that reads the row. Captured log lines tell a reported
 * failure from a silent one. A store that can't use its file goes on in memory, so the persistence
 * flag has to be checked apart from the values.
 */
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "tests/support/test_support.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using engine::SettingsStoreOptions;
using testsupport::TempDir;
namespace fs = std::filesystem;

// Has to be the name the store itself picks, since files are planted here before a store opens the
// folder.
fs::path DbFile(const TempDir& dir) {
    return dir.Path() / "prefs.sqlite";
}

// Makes distinct keys for loops: "f" and 2 give "f2".
std::string Numbered(const char* prefix, size_t i) {
    return fmt::format("{}{}", prefix, i);
}

// A second connection to the file, the way another process would see it.
class Raw {
  public:
    // Opening also creates a missing file, so this can build a database before any store exists.
    explicit Raw(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &m_Db), SQLITE_OK);
    }
    // Closing gives up any lock or open transaction of this connection, so the object's scope is
    // how long a test's rival holds on to the file. Copying is off because two owners would close
    // one handle.
    ~Raw() { sqlite3_close(m_Db); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // Runs several statements in turn, stops at the first that fails and returns its code. Result
    // rows are dropped.
    int Exec(const std::string& sql) {
        return sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // "type|typeof(value)|value" of one key, or "" when absent.
    std::string Row(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_Db,
                                     "SELECT type || '|' || typeof(value) || '|' || value "
                                     "FROM prefs WHERE key = ?1",
                                     -1, &s, nullptr),
                  SQLITE_OK);
        // The key is bound with its length, so quotes and zero bytes in it are matched as they
        // are.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Ends the read. A statement left open would hold on to its old view of the file, and a
        // later Row on the same connection could miss a newer commit.
        sqlite3_finalize(s);
        return out;
    }

  private:
    sqlite3* m_Db = nullptr;
};

// Finds the databases that were moved aside. Their -wal and -shm companions are skipped, so one
// shelved database counts once.
std::vector<fs::path> AsideFiles(const TempDir& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

TEST(SettingsStore, ValuesRoundTripAndSurviveReopening) {
    TempDir dir;
    LogCapture log;
    // Values that a detour through text or an integer would easily spoil: no exact decimal form, a
    // signed zero, both ends of the range and infinity.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    {
        // The block closes this store, so the reads after it can come from the file alone.
        SettingsStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), DbFile(dir));
        store.SetInt("CurrentLevel", 12);
        store.SetInt("Min", std::numeric_limits<int>::min());
        store.SetInt("Max", std::numeric_limits<int>::max());
        store.SetInt("Overwritten", 1);
        // The second write to a key replaces the first: after reopening it reads -4.
        store.SetInt("Overwritten", -4);
        for (size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat(Numbered("f", i), floats[i]);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
    }
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
    EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("Overwritten"), -4);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default is none of the stored values, so a lost row can't pass as a good one.
        const float got = store.GetFloat(Numbered("f", i), 99.0f);
        EXPECT_EQ(got, floats[i]) << i;
        // -0.0 equals 0.0, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_TRUE(AsideFiles(dir).empty());
}

TEST(SettingsStore, AbsentKeysGiveTheDefault) {
    TempDir dir;
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("IsSFXOn", 1), 1);
    EXPECT_EQ(store.GetInt("IsSFXOn"), 0);
    EXPECT_EQ(store.GetFloat("SFXVolume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetFloat("SFXVolume"), 0.0f);
    EXPECT_FALSE(store.HasKey("IsSFXOn"));
    // Stores the same 0 that a missing key gives by default. The read with default 1 then shows
    // that the row decides, not its value.
    store.SetInt("IsSFXOn", 0);
    EXPECT_TRUE(store.HasKey("IsSFXOn"));
    EXPECT_EQ(store.GetInt("IsSFXOn", 1), 0);
}

// A key holds one type; reading it as the other type answers the default.
TEST(SettingsStore, AKeyHoldsOneTypeAndTheTypeColumnSaysWhich) {
    TempDir dir;
    SettingsStore store(dir.Path());
    // The same key is written first as a float and then as an int; the later write changes the
    // row's type along with its value.
    store.SetFloat("k", 1.5f);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetFloat("k"), 1.5f);
    // Read through another connection while the store is open, so the setter has already
    // committed. 1.5 is exact in binary and prints without extra digits.
    EXPECT_EQ(Raw(DbFile(dir)).Row("k"), "float|real|1.5");

    store.SetInt("k", 3);
    EXPECT_EQ(store.GetFloat("k", 2.0f), 2.0f);
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(Raw(DbFile(dir)).Row("k"), "int|integer|3");

    // A whole float stays a float in the file, not an integer.
    store.SetFloat("whole", 2.0f);
    EXPECT_EQ(Raw(DbFile(dir)).Row("whole"), "float|real|2.0");
}

TEST(SettingsStore, TheTableRefusesRowsWhoseTypeDisagrees) {
    // Opening a store once creates the table with its checks; the inserts below then go round the
    // store's setters.
    TempDir dir;
    { SettingsStore store(dir.Path()); }
    Raw raw(DbFile(dir));
    // A good row is accepted first, which shows that the failures after it come from their
    // contents and not from a lock or a missing table.
    EXPECT_EQ(raw.Exec("INSERT INTO prefs VALUES ('a', 'int', 1)"), SQLITE_OK);
    EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES ('b', 'bool', 1)"), SQLITE_OK);
    EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES ('c', 'int', 1.5)"), SQLITE_OK);
    EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES ('d', 'float', 'text')"), SQLITE_OK);
    // SQLite lets NULL into a text primary key unless the table forbids it.
    EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES (NULL, 'int', 1)"), SQLITE_OK);
}

TEST(SettingsStore, AMemoryCopyHasTheValuesAndKeepsItsWritesFromTheFile) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.SetInt("level", 3);
    store.SetFloat("volume", 0.5f);
    // The copy belongs to the caller and has no file of its own.
    std::unique_ptr<SettingsStore> copy = store.MemoryCopy();
    EXPECT_FALSE(copy->IsPersistent());
    EXPECT_EQ(copy->GetInt("level"), 3);
    EXPECT_EQ(copy->GetFloat("volume"), 0.5f);
    copy->SetInt("level", 4);
    // Deletes are kept apart too: the reopened store below still finds the volume.
    copy->DeleteKey("volume");
    EXPECT_EQ(copy->GetInt("level"), 4);
    // The store and its file never hear of the copy's writes.
    EXPECT_EQ(store.GetInt("level"), 3);
    // A second store on the same file while the first is open, so this reads what was committed.
    SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
}

TEST(SettingsStore, DeleteKeyAndDeleteAllLast) {
    TempDir dir;
    {
        SettingsStore store(dir.Path());
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetInt("c", 3);
        store.DeleteKey("a");
        // Deleting a key that isn't there changes nothing and does no harm to the keys that are.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -1), -1);
        EXPECT_TRUE(store.HasKey("b"));
    }
    {
        SettingsStore store(dir.Path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetFloat("b"), 2.0f);
        // Clears rows written by an earlier run, not just those set since opening.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_EQ(store.GetInt("c", 9), 9);
        // A write after the clearing must outlast it, so the two have to reach the file in the
        // order they were made.
        store.SetInt("after", 1);
    }
    SettingsStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

// A file from an earlier build without the type checks, edited by hand:
// rows that don't fit their type read as the default of either type, are
// still there for HasKey, and their neighbours read as stored.
TEST(SettingsStore, StoredRowsThatDoNotFitTheirTypeReadAsTheDefault) {
    TempDir dir;
    {
        Raw raw(DbFile(dir));
        // The value column has no type, so SQLite keeps each value as it was inserted: 2 stays an
        // integer and 1.5 a real.
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
                           "INSERT INTO prefs VALUES ('tooBig', 'int', 9999999999);"
                           "INSERT INTO prefs VALUES ('halfInt', 'int', 1.5);"
                           "INSERT INTO prefs VALUES ('textFloat', 'float', 'loud');"
                           "INSERT INTO prefs VALUES ('intFloat', 'float', 2);"
                           "INSERT INTO prefs VALUES ('odd', 'bool', 1);"
                           "INSERT INTO prefs VALUES ('level', 'int', 3);"
                           "INSERT INTO prefs VALUES ('volume', 'float', 0.25);"),
                  SQLITE_OK);
    }
    LogCapture log;
    SettingsStore store(dir.Path());
    // Odd rows don't make the file a damaged one; it is opened and used in place.
    ASSERT_TRUE(store.IsPersistent());
    // 9999999999 is above the int maximum of 2147483647 and isn't cut down to fit, 1.5 isn't
    // rounded to an int, and the integer 2 isn't taken as a float. Each key gives 7 as an int and
    // 0.5 as a float.
    for (const char* key : {"tooBig", "halfInt", "textFloat", "intFloat", "odd"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, 7), 7) << key;
        EXPECT_EQ(store.GetFloat(key, 0.5f), 0.5f) << key;
    }
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Writing one of them replaces it with a proper row.
    store.SetInt("tooBig", 5);
    EXPECT_EQ(store.GetInt("tooBig", 7), 5);
    EXPECT_EQ(Raw(DbFile(dir)).Row("tooBig"), "int|integer|5");
}

TEST(SettingsStore, KeysAreStoredVerbatimNeverRunAsSql) {
    TempDir dir;
    // Quotes with SQL behind them, pattern characters, the empty key, letters outside ASCII and a
    // zero byte. The last needs its length of 10 (3 + 1 + 6), or the string would end at the zero
    // and be just "nul".
    const std::string keys[] = {"x'); DROP TABLE prefs;--",
                                "\"; DELETE FROM prefs; --",
                                "it's",
                                "%_*?",
                                "",
                                "Ünïcødé ключ",
                                std::string("nul\0inside", 10)};
    {
        SettingsStore store(dir.Path());
        store.SetInt("plain", 5);
        // Each key gets its own number, so two keys falling together would show: key 0 holds 100,
        // key 3 holds 103. None equals the default -1 or the 5 of the plain key.
        for (size_t i = 0; i < std::size(keys); ++i)
            store.SetInt(keys[i], static_cast<int>(i) + 100);
        for (size_t i = 0; i < std::size(keys); ++i)
            EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
        // "nul" alone is a different key from the one with the byte inside.
        EXPECT_FALSE(store.HasKey("nul"));
    }
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("plain"), 5);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    EXPECT_EQ(Raw(DbFile(dir)).Row(keys[0]), "int|integer|100");
    store.DeleteKey(keys[0]);
    EXPECT_FALSE(store.HasKey(keys[0]));
    // The plain row is still there, so neither storing nor deleting the first key ran the SQL
    // inside it.
    EXPECT_EQ(store.GetInt("plain"), 5);
}

// The setter's commit is all there is: the child is killed the instant the last
// setter returns, with no destructor, no close and no checkpoint.
TEST(SettingsStore, AValueSetJustBeforeSigkillIsThereAfterwards) {
    TempDir dir;
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // from a parent into its child.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SettingsStore store(dir.Path());
        // _exit ends the child without running the parent's test code a second time. The code 2
        // appears in the parent's failure message.
        if (!store.IsPersistent()) _exit(2);
        store.SetInt("Gone", 1);
        store.SetFloat("SFXVolume", 0.25f);
        store.DeleteKey("Gone");
        store.SetInt("CurrentLevel", 12);
        // SIGKILL can't be caught, so the store gets no chance to tidy up. The exit below is
        // reached only if the signal could not be sent.
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // An ordinary exit means the child never got to the kill, and then the checks below would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The commits sit in the write-ahead log, never checkpointed into the file.
    EXPECT_TRUE(fs::exists(dir.Path() / "prefs.sqlite-wal"));

    LogCapture log;
    // Opening the file again replays the log. The delete was a commit of its own as well, so the
    // removed key must stay gone.
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
    EXPECT_EQ(store.GetFloat("SFXVolume"), 0.25f);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(AsideFiles(dir).empty());
}

// A batch is one commit: another process sees none of it until the
// outermost batch ends, and a write failing inside it (here a trigger that
// refuses one key, as a full disk would refuse a page) undoes the writes
// before it, so the file never holds half of it.
TEST(SettingsStore, ABatchIsStoredWholeOrNotAtAll) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.SetInt("a", 1);
    store.SetInt("b", 1);
    // This connection sees committed rows only, so it tells when a batch reaches the file.
    Raw other(DbFile(dir));
    {
        SettingsStore::Batch batch(store);
        store.SetInt("a", 2);
        {
            // The inner batch ends first, but its end must not commit: the other connection still
            // reads the old rows after it.
            SettingsStore::Batch inner(store);
            store.SetFloat("b", 2.5f);
        }
        EXPECT_EQ(store.GetInt("a"), 2) << "the batch reads its own writes";
        EXPECT_EQ(other.Row("a"), "int|integer|1");
        EXPECT_EQ(other.Row("b"), "int|integer|1") << "an inner batch commits with the outer one";
    }
    EXPECT_EQ(other.Row("a"), "int|integer|2");
    EXPECT_EQ(other.Row("b"), "float|real|2.5");

    // The trigger fires on UPDATE, so the refusal relies on the store updating the row of an
    // existing key and not deleting and inserting it.
    ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'b' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    LogCapture log;
    {
        SettingsStore::Batch batch(store);
        // The first write works and is undone later, the second is refused, and the third comes
        // after the failure and must not be stored alone. The file keeps a = 2 and b = 2.5 and has
        // no c.
        store.SetInt("a", 3);
        store.SetInt("b", 3);
        store.SetInt("c", 3);
    }
    EXPECT_EQ(other.Row("a"), "int|integer|2");
    EXPECT_EQ(other.Row("b"), "float|real|2.5");
    EXPECT_EQ(other.Row("c"), "");
    // The store's own reads go back to the old value too, so it doesn't show a value the file
    // lacks.
    EXPECT_EQ(store.GetInt("a"), 2);
    // One error names the key that failed and one tells that the batch is lost; the write to c
    // after it adds no third.
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("'b'")) << log.Texts(LogLevel::Error)[0];
    EXPECT_TRUE(log.Contains("nothing of its batch is stored"));

    // The store goes on working, in batches and without.
    store.SetInt("c", 4);
    EXPECT_EQ(other.Row("c"), "int|integer|4");
    ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), SQLITE_OK);
    {
        // The same shape of batch goes through once the trigger is gone, so the earlier failure
        // has left nothing behind.
        SettingsStore::Batch batch(store);
        store.SetInt("a", 5);
        store.SetInt("b", 5);
    }
    EXPECT_EQ(other.Row("a"), "int|integer|5");
    EXPECT_EQ(other.Row("b"), "int|integer|5");
}

// One way for the file to be unusable. The function is given the path the store will open and
// leaves the bad file there.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* reason;  // a fragment of the logged reason
};
// Test listings show the case's name rather than its bytes.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.name;
}

// The bytes follow a fixed formula, so each run gets the same file: it starts 7, 138, 13, which is
// not how an SQLite file begins.
void WriteGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>((i * 131 + 7) % 256);
    testsupport::WriteFile(file, bytes);
}

// A sound database whose table has the right name but other columns. Its row 'a' also lets the
// test check that nothing is carried over into the fresh store.
void WriteForeignSchema(const fs::path& file) {
    Raw raw(file);
    raw.Exec("CREATE TABLE prefs (k TEXT, v INTEGER); INSERT INTO prefs VALUES ('a', 1);");
}

// A sound database of something else: the store must not add its table to it.
void WriteOtherTables(const fs::path& file) {
    Raw raw(file);
    raw.Exec("CREATE TABLE scores (name TEXT, points INTEGER);");
}

// Starts from a real store, so the header and the table definition are good and the damage lies
// deeper, among the rows.
void DamageAPage(const fs::path& file) {
    {
        // The block closes the store, which moves the write-ahead log into the main file; before
        // that the pages to damage might not be there.
        SettingsStore store(file.parent_path());
        for (int i = 0; i < 400; ++i)
            store.SetInt(Numbered("key number ", static_cast<size_t>(i)), i);
    }
    std::string bytes = testsupport::ReadFile(file);
    // 400 rows must fill more than three pages of 4096 bytes (12288), so that page 2 is in use.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Page 2 is the table's first b-tree page.
    for (size_t i = 4096; i < 2 * 4096; ++i)
        bytes[i] = static_cast<char>(0xA5);
    testsupport::WriteFile(file, bytes);
}

class SettingsStoreBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(SettingsStoreBadFile, IsMovedAsideLoggedAndReplacedByAFreshStore) {
    TempDir dir;
    const fs::path file = DbFile(dir);
    GetParam().make(file);
    // Taken before the store opens the file, so the shelved copy can be compared with it byte by
    // byte.
    const std::string original = testsupport::ReadFile(file);

    LogCapture log;
    {
        SettingsStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        // The constructor alone does the check, the move and the report, and it reports once.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string line = log.Texts(LogLevel::Error)[0];
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
        EXPECT_NE(line.find("moved it aside"), std::string::npos) << line;

        // The name ends in a time stamp of 15 characters: 8 for the day, a dash and 6 for the
        // time.
        const std::vector<fs::path> aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
        // prefs.sqlite.corrupt-YYYYMMDD-HHMMSS
        EXPECT_EQ(aside[0].filename().string().size(),
                  std::string("prefs.sqlite.corrupt-").size() + 15);
        EXPECT_TRUE(testsupport::ReadFile(aside[0]) == original) << "the file was changed";

        // The fresh store starts empty and is written to at once, so the replacement works in the
        // same run.
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", 42);
    }
    log.Clear();
    // The second opening finds a healthy file: the value is kept and no further file is moved
    // aside.
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("a"), 42);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(AsideFiles(dir).size(), 1u);
}

// The last argument names each case after its table entry, which must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreBadFile,
    testing::Values(BadFile{"Garbage", WriteGarbage, "not a database"},
                    BadFile{"ForeignSchema", WriteForeignSchema, "columns k, v"},
                    BadFile{"OtherTables", WriteOtherTables, "no prefs table"},
                    BadFile{"DamagedPage", DamageAPage, "integrity check"}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

// A crash while the very first file was being made can leave it empty; SQLite
// reads an empty file as an empty database, and so do we.
TEST(SettingsStore, AnEmptyFileIsANewStoreNotDamage) {
    TempDir dir;
    testsupport::WriteFile(DbFile(dir), "");
    LogCapture log;
    SettingsStore store(dir.Path());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(AsideFiles(dir).empty());
}

// Another process holding the write lock makes writes fail the way a full disk
// or a read-only medium does, and it works as root, where file modes don't.
TEST(SettingsStore, AFailedWriteIsLoggedAndReadsGoOn) {
    TempDir dir;
    // With no waiting time a blocked write fails at once, so the test doesn't sit out a timeout
    // for each try.
    SettingsStore store(dir.Path(), SettingsStoreOptions{.busyTimeoutMs = 0});
    store.SetInt("a", 1);

    Raw rival(DbFile(dir));
    // Takes the write lock right away, not at the first write. With a write-ahead log, readers
    // aren't blocked by it, which is why the reads below still answer.
    ASSERT_EQ(rival.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    LogCapture log;
    store.SetInt("a", 2);
    store.SetFloat("b", 1.0f);
    store.DeleteKey("a");
    store.DeleteAll();
    // One error for each of the four calls, the two deletes included.
    ASSERT_EQ(log.Count(LogLevel::Error), 4u);
    const std::string line = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(line.find("'a'"), std::string::npos) << line;
    EXPECT_NE(line.find(DbFile(dir).string()), std::string::npos) << line;
    // A refused write leaves the old value readable: the store doesn't answer with the 2 it failed
    // to store.
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));

    // A run of failures stops flooding the log after a few lines.
    for (int i = 0; i < 20; ++i)
        store.SetInt("slider", i);
    // Twenty more failures add a single line to the four before.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);

    ASSERT_EQ(rival.Exec("ROLLBACK"), SQLITE_OK);
    // The first write that works ends the run of failures and is told in the log.
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_TRUE(log.Contains("writes work again"));
    EXPECT_EQ(Raw(DbFile(dir)).Row("a"), "int|integer|3");
}

// A file locked by another running copy of the game is healthy: it must not be
// shelved as damaged. This run keeps its settings in memory.
TEST(SettingsStore, ALockedFileIsNotMovedAside) {
    TempDir dir;
    {
        SettingsStore store(dir.Path());
        store.SetInt("CurrentLevel", 7);
    }
    {
        Raw rival(DbFile(dir));
        // In exclusive mode the connection keeps its lock after the COMMIT, until it is closed at
        // the end of the block.
        ASSERT_EQ(rival.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"),
                  SQLITE_OK);
        LogCapture log;
        SettingsStore store(dir.Path(), SettingsStoreOptions{.busyTimeoutMs = 0});
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("won't be kept"));
        EXPECT_TRUE(AsideFiles(dir).empty());
        store.SetInt("CurrentLevel", 8);
        // Within this run the change to 8 holds, in memory.
        EXPECT_EQ(store.GetInt("CurrentLevel"), 8);
    }
    // The rival is gone, so the file opens normally, and it still has the 7 from before the locked
    // run.
    SettingsStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 7);
}

// When the file can be read but not written (here: an older rollback-journal
// file another process is reading, so it can't switch to a write-ahead log),
// the run starts from the stored values and keeps its changes in memory.
TEST(SettingsStore, AReadableButUnwritableFileSeedsTheInMemoryStore) {
    TempDir dir;
    // Creates the file itself, so it has SQLite's default rollback journal and not the store's
    // write-ahead log.
    Raw rival(DbFile(dir));
    // The open transaction at the end has read the table and so keeps a shared lock. Others can
    // read the file but can't get the exclusive access that changing the journal mode needs.
    ASSERT_EQ(rival.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
                         "INSERT INTO prefs VALUES ('CurrentLevel', 'int', 7);"
                         "INSERT INTO prefs VALUES ('SFXVolume', 'float', 0.5);"
                         "BEGIN; SELECT count(*) FROM prefs;"),
              SQLITE_OK);
    {
        LogCapture log;
        SettingsStore store(dir.Path(), SettingsStoreOptions{.busyTimeoutMs = 0});
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("won't be kept"));
        EXPECT_TRUE(AsideFiles(dir).empty());
        EXPECT_EQ(store.GetInt("CurrentLevel"), 7);
        EXPECT_EQ(store.GetFloat("SFXVolume"), 0.5f);
        store.SetInt("CurrentLevel", 8);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 8);
    }
    // The rival still reads 7, so the 8 stayed in memory.
    EXPECT_EQ(rival.Row("CurrentLevel"), "int|integer|7");
}

TEST(SettingsStore, WithoutAUsableFolderItRunsInMemoryAndSaysSo) {
    TempDir dir;
    // A plain file where a folder is needed: nothing can be created below it, not even by root.
    testsupport::WriteFile(dir.Path() / "file", "x");
    LogCapture log;
    SettingsStore store(dir.Path() / "file" / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.FilePath().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("won't be kept"), std::string::npos);
    store.SetInt("a", 1);
    store.SetFloat("b", 0.5f);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetFloat("b"), 0.5f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    // Writes and the clearing in memory add no errors to the one from opening.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(SettingsStore, AnEmptyFolderPathRunsInMemory) {
    LogCapture log;
    // Braces, because with round brackets this line would declare a function instead of a store.
    SettingsStore store{fs::path()};
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("won't be kept"));
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(SettingsStore, AnInMemoryStoreWorksQuietly) {
    LogCapture log;
    // Memory is asked for here and not fallen back on, so there is nothing to warn about and the
    // log stays empty at every level.
    SettingsStore store(SettingsStore::kInMemory);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsStore, NanIsRefusedAndThePreviousValueStays) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.SetFloat("MusicVolume", 0.75f);
    LogCapture log;
    // SQLite turns a bound NaN into NULL, which is no float, so the store has to refuse it before
    // it replaces the good row.
    store.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.75f);
}

}  // namespace
