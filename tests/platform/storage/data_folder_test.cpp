#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "tests/support/test_support.h"

namespace {

using engine::FindDataFolder;
using engine::LogCapture;
using engine::LogLevel;
using testsupport::TempDir;
namespace fs = std::filesystem;

const engine::DataFolderNames kNames{"TestMaker", "TestGame"};

TEST(DataFolder, AnOverrideIsUsedAndCreated) {
    TempDir dir;
    const fs::path wanted = dir.Path() / "nested" / "data";
    EXPECT_EQ(FindDataFolder(kNames, wanted), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    // An existing folder is fine too.
    EXPECT_EQ(FindDataFolder(kNames, wanted), wanted);
}

TEST(DataFolder, AnOverrideThatCannotBeAFolderIsAnError) {
    TempDir dir;
    testsupport::WriteFile(dir.Path() / "file", "x");
    LogCapture log;
    EXPECT_TRUE(FindDataFolder(kNames, dir.Path() / "file").empty());
    EXPECT_TRUE(FindDataFolder(kNames, dir.Path() / "file" / "below").empty());
    EXPECT_TRUE(FindDataFolder(kNames, fs::path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// A folder that exists but takes no new files would leave the store in
// memory without the player knowing: it is refused like a missing one.
// /proc takes no files even for root; a folder without write permission is
// tried too where the test does not run as root.
TEST(DataFolder, AFolderThatTakesNoFilesIsAnError) {
    TempDir dir;
    const fs::path locked = dir.Path() / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<fs::path> folders{"/proc"};
    if (::access(locked.c_str(), W_OK) != 0) folders.push_back(locked);
    for (const fs::path& folder : folders) {
        LogCapture log;
        EXPECT_TRUE(FindDataFolder(kNames, folder).empty()) << folder;
        EXPECT_TRUE(log.Contains("Data folder: cannot write in " + folder.string())) << folder;
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(locked)) << "the check leaves nothing behind";
    EXPECT_EQ(FindDataFolder(kNames, locked), locked);
    EXPECT_TRUE(fs::is_empty(locked));
}

// Without an override it is SDL's per-user folder, which on Linux follows
// XDG_DATA_HOME; pointing that at a temporary folder keeps the test off the
// real home.
TEST(DataFolder, TheDefaultIsThePerUserFolder) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", dir.Str().c_str(), 1);
    const fs::path found = FindDataFolder(kNames);
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::is_directory(found));
    EXPECT_EQ(fs::canonical(found), fs::canonical(dir.Path() / "TestMaker" / "TestGame"));
}

}  // namespace
