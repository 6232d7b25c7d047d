// The asset database: by path, by type (loaded, and loaded from the whole
// resources folder), and paths that must stay inside the folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/assets/asset_database.h"
#include "platform/assets/material.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// Runs an asset database over a temporary folder that each test fills with its own files. Loading
// goes from a relative path through a check that it stays inside the folder, then through JSON
// parsing, to one shared instance per path. Failures come back as null, false or an empty list
// together with a message. Tests that count messages start their log capture before the call that
// should fail.
struct AssetDatabaseTest : ::testing::Test {
    AssetDatabaseTest() { db.SetRoot(dir.Path()); }
    void Write(const std::string& path, const std::string& text) {
        testsupport::WriteFile(dir.Path() / path, text);
    }
    testsupport::TempDir dir;
    AssetDatabase db;
};

// The files are written out of order on purpose: the result must follow the path and not the time
// of creation or the order in which the disk lists them.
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
    // The broken file is skipped again but not reported again, so repeated calls do not fill the
    // log.
    EXPECT_EQ(db.LoadAll<Material>().size(), 1u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("a.json: at /: malformed JSON at line 1", 0), 0u);
}

TEST_F(AssetDatabaseTest, ReloadTakesAGoodFileAndKeepsTheOldAssetForABrokenOne) {
    Write("m.json", R"({"type": "Material", "mainColor": [1, 0, 0]})");
    // Holding the first asset through the reload keeps it alive, so the new one cannot get the
    // same address and the inequality below means something. A reload replaces the instance and
    // does not edit it, so code that keeps the old pointer keeps the old colour.
    const auto first = db.Load<Material>("m.json");
    ASSERT_TRUE(first);
    Write("m.json", R"({"type": "Material", "mainColor": [0, 1, 0]})");
    EXPECT_TRUE(db.Reload("m.json"));
    const auto second = db.Load<Material>("m.json");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->MainColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(db.FindAllLoaded<Material>().size(), 1u) << "the old one is gone from the list";

    Write("m.json", R"({"type": "Material", "mainColor": [0, 0)");
    LogCapture log;
    // The new file has to parse before the old asset is given up. A half-written file therefore
    // costs one error and leaves the green material in use.
    EXPECT_FALSE(db.Reload("m.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(db.Load<Material>("m.json"), second) << "the last good one stays";
    EXPECT_EQ(db.FindAllLoaded<Material>().size(), 1u);
}

TEST_F(AssetDatabaseTest, ResolveKeepsPathsInsideTheResourcesFolder) {
    Write("ok/x.json", "{}");
    // This file really exists next to the folder, so the link case at the end of the table is
    // refused because of where it leads and not because nothing is there.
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
    // A path may contain ".." as long as it ends up inside, as "ok/../ok/x.json" does. Absolute
    // paths, backslashes, the empty path and missing files give no value, with the reason in why.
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
    // Without the link the folder would be empty and the check below would pass for the wrong
    // reason.
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_TRUE(db.LoadAll<Material>().empty());
}

// Data files that are not assets (physics settings, input recordings) are
// read through ReadJson, with the same checks; what a hostile or broken
// folder can hold must end in one error naming the file, never in a hang, a
// flood of memory or a file outside the folder.
TEST_F(AssetDatabaseTest, ReadJsonTakesOnlyWellFormedRegularFilesOfTheFolder) {
    testsupport::TempDir outside;
    testsupport::WriteFile(outside.Path() / "o.json", "{}");
    Write("ok.json", R"({"a": {"b": [1, 2]}})");
    // None of these brackets is closed, yet the expected error is the depth limit: reading stops
    // after 64 levels and never reaches the end of the text.
    Write("deep.json", std::string(100000, '['));
    Write("twice.json", R"({"a": 1, "b": {"c": 1, "c": 2}})");
    std::filesystem::create_directories(dir.Path() / "folder.json");
    std::error_code ec;
    // This link also leads out of the folder, but the expected message is about the kind of file,
    // so that check comes before the one on location. Reading the device would never reach an end.
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.json", ec);
    ASSERT_FALSE(ec) << ec.message();
    std::filesystem::create_symlink(outside.Path() / "o.json", dir.Path() / "out.json", ec);
    ASSERT_FALSE(ec) << ec.message();
    // Opening a pipe for reading normally waits for a writer, and there is none here. The kind of
    // file has to be found out without such a wait, or the test would hang.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* path;
        const char* error;  // empty: reads
    } cases[] = {
        {"ok.json", ""},
        {"deep.json", "deep.json: at /: nesting deeper than 64 levels"},
        {"twice.json", "twice.json: at /b/c: 'c' is given twice"},
        {"folder.json", "folder.json: at /: not a regular file"},
        {"zero.json", "zero.json: at /: not a regular file"},
        {"pipe.json", "pipe.json: at /: not a regular file"},
        {"out.json", "out.json: at /: the path leads out of the resources folder"},
        {"missing.json", "missing.json: at /: no such file in the resources folder"},
    };
    for (const Case& c : cases) {
        ReadContext ctx(c.path);
        Json doc;
        EXPECT_EQ(db.ReadJson(c.path, ctx, doc), *c.error == 0) << c.path << ": " << ctx.Error();
        // An empty expectation is a prefix of any text, so for ok.json the return value checked
        // above is what decides.
        EXPECT_EQ(ctx.Error().rfind(c.error, 0), 0u) << ctx.Error();
    }
    // The file reader itself checks what it opened, for callers that give a
    // path of their own: a pipe nobody writes to is refused at once.
    ReadContext ctx("pipe.json");
    Json doc;
    // This call bypasses the database and its path checks, so the refusal comes from the reader
    // and its wording differs from the table's.
    EXPECT_FALSE(ReadJsonFile(dir.Path() / "pipe.json", ctx, doc));
    EXPECT_EQ(ctx.Error(),
              "pipe.json: at /: cannot be read: not a regular file (a folder, device or pipe)");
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
    // The material is loaded first, so the second request meets an instance of another type
    // already held for the path. It must give null with a message and not a pointer cast to the
    // wrong class.
    ASSERT_TRUE(db.Load<Material>("m.json"));
    LogCapture log;
    EXPECT_EQ(db.Load<TemplateAsset>("m.json"), nullptr);
    EXPECT_TRUE(log.Contains("m.json: is a Material, expected a Template"));
}

}  // namespace
