// A data file of the resources folder that is not a regular file (a pipe, a
// folder, a link out of the folder) is reported by name with what it is,
// when the loader looks for every asset of a type (the configuration is
// found that way): it must not read as simply missing, and a pipe must not
// hold the loader.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/assets/material.h"
#include "platform/log/log.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

TEST(AssetSpecialFiles, ADataFileThatIsNotARegularFileIsReportedWithWhatItIs) {
    struct Case {
        const char* kind;
        const char* says;
    };
    for (Case c : {Case{"pipe", "not a regular file"}, Case{"folder", "not a regular file"},
                   Case{"link out", "leads out of the resources folder"}}) {
        SCOPED_TRACE(c.kind);
        testsupport::TempDir dir, elsewhere;
        testsupport::WriteFile(dir.Path() / "good.json", R"({"type": "Material"})");
        const std::filesystem::path config = dir.Path() / "GameConfig.json";
        const std::string kind = c.kind;
        if (kind == "pipe") {
            ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
        }
        if (kind == "folder") std::filesystem::create_directory(config);
        if (kind == "link out") {
            testsupport::WriteFile(elsewhere.Path() / "x.json", R"({"type": "Material"})");
            std::filesystem::create_symlink(elsewhere.Path() / "x.json", config);
        }
        AssetDatabase db;
        db.SetRoot(dir.Path());
        LogCapture log;
        EXPECT_EQ(db.LoadAll<Material>().size(), 1u);
        EXPECT_EQ(db.LoadAll<Material>().size(), 1u) << "and only once";
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string line = log.Texts(LogLevel::Error)[0];
        EXPECT_EQ(line.rfind("GameConfig.json: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }
}

}  // namespace
