// The atomic writer: a reader sees the old contents or the new ones, never
// part of either, and only a new or an existing regular file is written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/atomic_file.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A write that fails midway (here: the file-size limit, as a full disk
// would) keeps the old file whole and leaves no temporary file.
TEST(AtomicFile, AWriteThatFailsMidwayKeepsTheOldFileAndLeavesNothing) {
    testsupport::TempDir dir;
    const fs::path file = dir.Path() / "out.json";
    testsupport::WriteFile(file, "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = engine::WriteFileAtomically(file, std::string(100000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.rfind("cannot be written: ", 0), 0u) << error;
    EXPECT_EQ(testsupport::ReadFile(file), "old");
    EXPECT_FALSE(fs::exists(dir.Path() / "out.json.tmp"));
}

TEST(AtomicFile, OnlyANewOrARegularFileIsWrittenAndAStaleTemporaryIsReplaced) {
    testsupport::TempDir dir;
    const fs::path fifo = dir.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder");
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling");
    struct Case {
        const char* name;
        const char* why;
    };
    for (Case c :
         {Case{"pipe", "is a pipe (FIFO), not a regular file"},
          Case{"folder", "is a folder, not a file"}, Case{"dangling", "is a link to nothing"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(dir.Path() / c.name, "x", error));
        EXPECT_EQ(error, c.why);
        EXPECT_EQ(engine::WhyNotWritable(dir.Path() / c.name), c.why);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A pipe planted under the temporary name is replaced, not opened (which
    // would wait for a reader for ever).
    const fs::path file = dir.Path() / "file";
    const fs::path temp = dir.Path() / "file.tmp";
    ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
    std::string error;
    EXPECT_TRUE(engine::WriteFileAtomically(file, "new", error)) << error;
    EXPECT_EQ(testsupport::ReadFile(file), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
}

}  // namespace
