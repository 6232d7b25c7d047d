#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "tests/support/test_support.h"

namespace {

using engine::FindDataFolder;
using engine::LogCapture;
using engine::LogLevel;
using testsupport::TempDir;
namespace fs = std::filesystem;

TEST(DataFolder, AnOverrideIsUsedAndCreated) {
    TempDir dir;
    const fs::path wanted = dir.Path() / "nested" / "data";
    EXPECT_EQ(FindDataFolder(wanted), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    // An existing folder is fine too.
    EXPECT_EQ(FindDataFolder(wanted), wanted);
}

TEST(DataFolder, AnOverrideThatCannotBeAFolderIsAnError) {
    TempDir dir;
    testsupport::WriteFile(dir.Path() / "file", "x");
    LogCapture log;
    EXPECT_TRUE(FindDataFolder(dir.Path() / "file").empty());
    EXPECT_TRUE(FindDataFolder(dir.Path() / "file" / "below").empty());
    EXPECT_TRUE(FindDataFolder(fs::path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// Without an override it is SDL's per-user folder, which on Linux follows
// XDG_DATA_HOME; pointing that at a temporary folder keeps the test off the
// real home.
TEST(DataFolder, TheDefaultIsThePerUserFolder) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", dir.Str().c_str(), 1);
    const fs::path found = FindDataFolder();
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::is_directory(found));
    EXPECT_EQ(fs::canonical(found), fs::canonical(dir.Path() / "Arcblade" / "Arcblade"));
}

}  // namespace
