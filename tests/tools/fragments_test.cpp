// The committed enemy, prop and fragment templates are what tools/fragments
// writes, and bad arguments are refused with a message.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(FragmentTemplates, CommittedFilesAreWhatTheGeneratorWrites) {
    testsupport::TempDir out;
    testsupport::ProgramRun run = testsupport::RunProgram(ARCBLADE_FRAGMENTS, {"--out", out.Str()});
    ASSERT_EQ(run.status, 0) << run.err;
    size_t made = 0;
    // The walk goes into subfolders, and the path relative to the output folder is looked up under
    // resources, so a template must be committed in the same subfolder as well as under the same
    // name.
    for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
        if (!entry.is_regular_file()) continue;
        ++made;
        const fs::path relative = fs::relative(entry.path(), out.Path());
        const fs::path committed = testsupport::SourceDir() / "resources" / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative.string() << ": run `make assets`";
        EXPECT_TRUE(testsupport::ReadFile(entry.path()) == testsupport::ReadFile(committed))
            << relative.string() << " differs from what tools/fragments writes: run `make assets`";
    }
    // Without this a tool that wrote nothing and still exited with 0 would pass, as the loop would
    // have nothing to compare.
    EXPECT_GE(made, 10u);
}

TEST(FragmentTemplates, AMissingOutputFolderIsRefusedByName) {
    testsupport::ProgramRun run =
        testsupport::RunProgram(ARCBLADE_FRAGMENTS, {"--out", "no/such/folder"});
    EXPECT_NE(run.status, 0);
    // The status alone would not do, since a run ended by a signal also gives a non-zero one, -1.
    EXPECT_NE(run.err.find("no/such/folder"), std::string::npos) << run.err;
}

}  // namespace
