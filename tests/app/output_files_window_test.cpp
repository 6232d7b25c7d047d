// The files the program writes on request, --screenshot and --record, in a
// window (offscreen): only a new file or an existing regular file is
// written. A folder, a pipe or a device at the path, or a write that fails,
// ends the run with exit status 1 and one line naming the flag and the file,
// and leaves nothing behind (no partial file, no temporary file, the thing
// at the path as it was).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

class OutputFiles : public ::testing::Test {
  protected:
    void SetUp() override { windowtest::UseOffscreenVideo(); }
    testsupport::ProgramRun Run(const std::string& flag, const fs::path& file) {
        return testsupport::RunProgram("/usr/bin/timeout",
                                       {"120", ARCBLADE_EXE, "--frames", "10", flag, file.string(),
                                        "--data-dir", data.Str(), "--log-level", "error"});
    }
    testsupport::TempDir data, out;
};

size_t Lines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(OutputFiles, AFolderAPipeOrADeviceAtThePathIsRefusedWithOneLineAndLeftAsItWas) {
    // A device of our own, like /dev/full, where one can be made (as root):
    // should the refusal ever fail, it is this node that gets replaced, not
    // one of the system's.
    const fs::path device = out.Path() / "full";
    const bool ownDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    const fs::path fifo = out.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = out.Path() / "folder";
    fs::create_directory(folder);
    for (const char* flag : {"--screenshot", "--record"}) {
        for (const fs::path& path : {ownDevice ? device : fs::path("/dev/full"), fifo, folder}) {
            SCOPED_TRACE(std::string(flag) + " " + path.string());
            const fs::file_type before = fs::symlink_status(path).type();
            const testsupport::ProgramRun run = Run(flag, path);
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
            EXPECT_EQ(
                run.err.rfind("arcblade: " + std::string(flag) + " '" + path.string() + "': ", 0),
                0u)
                << run.err;
            EXPECT_EQ(fs::symlink_status(path).type(), before);
            EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path.string() + ".tmp"))));
        }
    }
}

TEST_F(OutputFiles, ANewFileOrAnExistingFileIsWrittenWholeThroughALinkToo) {
    for (const char* flag : {"--screenshot", "--record"}) {
        SCOPED_TRACE(flag);
        const fs::path fresh = out.Path() / (std::string(flag + 2) + "-new");
        const fs::path old = out.Path() / (std::string(flag + 2) + "-old");
        const fs::path link = out.Path() / (std::string(flag + 2) + "-link");
        testsupport::WriteFile(old, "old contents");
        fs::create_symlink(old, link);
        for (const fs::path& path : {fresh, link}) {
            const testsupport::ProgramRun run = Run(flag, path);
            EXPECT_EQ(run.status, 0) << run.err;
        }
        EXPECT_GT(fs::file_size(fresh), 0u);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link stays a link";
        EXPECT_NE(testsupport::ReadFile(old), "old contents") << "the file it names is written";
    }
}

}  // namespace
