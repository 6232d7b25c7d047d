// What the real program does with something other than a regular file where
// a file of the data folder should be (a pipe, a folder, a link to a file
// outside): it never waits on it, never writes through it, never takes a
// healthy store for a damaged one, and says which file is in the way.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/settings_store.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Pipe, Folder, LinkOut };

const char* Name(Kind k) {
    return k == Kind::Pipe ? "pipe" : k == Kind::Folder ? "folder" : "link out";
}

// Puts a `kind` at `path`; a link points at `outside`.
void Make(Kind kind, const fs::path& path, const fs::path& outside) {
    if (kind == Kind::Pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (kind == Kind::Folder) {
        fs::create_directory(path);
    } else {
        fs::create_symlink(outside, path);
    }
}

bool StillThere(Kind kind, const fs::path& path) {
    const fs::file_status st = fs::symlink_status(path);
    return kind == Kind::Pipe     ? fs::is_fifo(st)
           : kind == Kind::Folder ? fs::is_directory(st)
                                  : fs::is_symlink(st);
}

// The game, stopped by `timeout` should it ever wait for good (status 124).
testsupport::ProgramRun RunGame(const fs::path& data, const char* logLevel) {
    return testsupport::RunProgram(
        "/usr/bin/timeout", {"60", ARCBLADE_EXE, "--headless", "--frames", "30", "--data-dir",
                             data.string(), "--log-level", logLevel});
}

bool AnythingMovedAside(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The store and its side files. The store is left as it is and the folder
// given on the command line can't keep settings: exit status 2, naming the file.
TEST(DataFolderFiles, ASpecialFileInPlaceOfTheStoreOrASideFileIsRefusedAndTheStoreKept) {
    for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-journal"}) {
        for (Kind kind : {Kind::Pipe, Kind::Folder, Kind::LinkOut}) {
            SCOPED_TRACE(std::string(file) + " as a " + Name(kind));
            testsupport::TempDir data, elsewhere;
            const fs::path outside = elsewhere.Path() / "other";
            testsupport::WriteFile(outside, "someone else's file");
            const bool sideFile = std::string(file) != "prefs.sqlite";
            if (sideFile) {
                engine::SettingsStore store(data.Path());
                store.SetInt("HighScoreLevel", 3);
            }
            Make(kind, data.Path() / file, outside);

            const testsupport::ProgramRun run = RunGame(data.Path(), "error");
            EXPECT_EQ(run.status, 2) << run.err;
            EXPECT_NE(run.err.find(std::string(file) + " is a"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
            EXPECT_TRUE(StillThere(kind, data.Path() / file));
            EXPECT_FALSE(AnythingMovedAside(data.Path()));
            EXPECT_EQ(testsupport::ReadFile(outside), "someone else's file");
            if (sideFile) {
                fs::remove_all(data.Path() / file);
                engine::SettingsStore store(data.Path());
                EXPECT_EQ(store.GetInt("HighScoreLevel", -1), 3) << "the progress is still there";
            }
        }
    }
}

// The service log: play goes on without it, saying so once.
TEST(DataFolderFiles, ASpecialFileInPlaceOfTheServiceLogIsPassedOverAndPlayGoesOn) {
    for (Kind kind : {Kind::Pipe, Kind::Folder, Kind::LinkOut}) {
        SCOPED_TRACE(Name(kind));
        testsupport::TempDir data, elsewhere;
        const fs::path outside = elsewhere.Path() / "other";
        testsupport::WriteFile(outside, "someone else's file");
        Make(kind, data.Path() / "analytics.jsonl", outside);
        const testsupport::ProgramRun run = RunGame(data.Path(), "warning");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("analytics.jsonl' can't be written"), std::string::npos) << run.err;
        EXPECT_TRUE(StillThere(kind, data.Path() / "analytics.jsonl"));
        EXPECT_EQ(testsupport::ReadFile(outside), "someone else's file");
    }
}

// The log carries the install id, as the id's own file does: only the
// player may read either.
TEST(DataFolderFiles, TheServiceLogAndTheInstallIdAreOwnerOnly) {
    testsupport::TempDir data;
    ASSERT_EQ(RunGame(data.Path(), "error").status, 0);
    for (const char* file : {"analytics.jsonl", "install_id"}) {
        SCOPED_TRACE(file);
        struct stat st {};
        ASSERT_EQ(::stat((data.Path() / file).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << (st.st_mode & 0777);
    }
    // A log an earlier build left readable by all is made owner-only.
    fs::permissions(data.Path() / "analytics.jsonl", fs::perms(0644));
    ASSERT_EQ(RunGame(data.Path(), "error").status, 0);
    struct stat st {};
    ASSERT_EQ(::stat((data.Path() / "analytics.jsonl").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << (st.st_mode & 0777);
}

}  // namespace
