// The asset database: by path, by type (loaded, and loaded from the whole
// resources folder), and paths that must stay inside the folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/asset_database.h"
#include "platform/assets/material.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

struct AssetDatabaseTest : ::testing::Test {
    AssetDatabaseTest() { db.SetRoot(dir.Path()); }
    void Write(const std::string& path, const std::string& text) {
        testsupport::WriteFile(dir.Path() / path, text);
    }
    testsupport::TempDir dir;
    AssetDatabase db;
};

TEST_F(AssetDatabaseTest, LoadAllFindsEveryFileOfTheTypeInSubfoldersInPathOrder) {
    Write("materials/b.json", R"({"type": "Material", "mainColor": [0, 0, 1]})");
    Write("a.json", R"({"type": "Material"})");
    Write("deep/er/c.json", R"({"type": "Material"})");
    Write("t.json", R"({"type": "Template", "objects": [{"id": 1}]})");
    Write("notes.txt", "not data");
    EXPECT_TRUE(db.FindAllLoaded<Material>().empty());
    auto all = db.LoadAll<Material>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Path(), "a.json");
    EXPECT_EQ(all[1]->Path(), "deep/er/c.json");
    EXPECT_EQ(all[2]->Path(), "materials/b.json");
    EXPECT_FALSE(db.IsLoaded("t.json")) << "files of other types are not loaded";
    EXPECT_EQ(db.FindAllLoaded<Material>().size(), 3u);
    EXPECT_EQ(db.Load<Material>("materials/b.json"), all[2]) << "one shared instance per path";
}

TEST_F(AssetDatabaseTest, LoadAllReportsABrokenFileOnceAndGoesOn) {
    Write("a.json", R"({"type": "Material",)");
    Write("b.json", R"({"type": "Material"})");
    LogCapture log;
    EXPECT_EQ(db.LoadAll<Material>().size(), 1u);
    EXPECT_EQ(db.LoadAll<Material>().size(), 1u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("a.json: at /: malformed JSON at line 1", 0), 0u);
}

TEST_F(AssetDatabaseTest, ResolveKeepsPathsInsideTheResourcesFolder) {
    Write("ok/x.json", "{}");
    testsupport::WriteFile(
        dir.Path().parent_path() / (dir.Path().filename().string() + "-outside.json"), "{}");
    std::error_code ec;
    std::filesystem::create_symlink(dir.Path().parent_path(), dir.Path() / "link", ec);
    struct Case {
        std::string path;
        bool ok;
    } cases[] = {
        {"ok/x.json", true},
        {"ok/../ok/x.json", true},
        {"../x.json", false},
        {"ok/../../x.json", false},
        {"/ok/x.json", false},
        {"ok\\x.json", false},
        {"", false},
        {"ok/missing.json", false},
        {"link/" + dir.Path().filename().string() + "-outside.json", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(db.Resolve(c.path, &why).has_value(), c.ok) << c.path << ": " << why;
    }
}

TEST_F(AssetDatabaseTest, LoadAllSkipsLinksOutOfTheFolder) {
    testsupport::TempDir outside;
    testsupport::WriteFile(outside.Path() / "m.json", R"({"type": "Material"})");
    std::error_code ec;
    std::filesystem::create_symlink(outside.Path() / "m.json", dir.Path() / "m.json", ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_TRUE(db.LoadAll<Material>().empty());
}

TEST_F(AssetDatabaseTest, NothingResolvesWithoutAResourcesFolder) {
    AssetDatabase none;
    std::string why;
    EXPECT_FALSE(none.Resolve("a.json", &why));
    EXPECT_EQ(why, "no resources folder is set");
    EXPECT_TRUE(none.LoadAll<Material>().empty());
}

TEST_F(AssetDatabaseTest, AWrongTypeAtAPathIsAbsent) {
    Write("m.json", R"({"type": "Material"})");
    ASSERT_TRUE(db.Load<Material>("m.json"));
    LogCapture log;
    EXPECT_EQ(db.Load<TemplateAsset>("m.json"), nullptr);
    EXPECT_TRUE(log.Contains("m.json: is a Material, expected a Template"));
}

}  // namespace
