// The local service log and the install id: whole JSON lines that survive a
// damaged file, secrets kept out, a folder that can't be written, and an id
// made once and kept.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/services/install_id.h"
#include "platform/services/outside_services.h"
#include "tests/support/test_support.h"

namespace {

// A last line without a newline still counts as a line, and a file that can't be opened gives an
// empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ServiceLogTest, EveryCallIsOneJsonLineAndACutLineDoesNotSpoilTheNext) {
    testsupport::TempDir dir;
    std::filesystem::path file = dir.Path() / engine::OutsideServices::kLogFile;
    {
        // Each run has its own block, so its services are destroyed before the file is touched
        // from outside.
        engine::OutsideServices services(dir.Path());
        services.Publisher().LevelStart(1, 1);
        services.Progression().Progression(engine::ProgressionStatus::Start, "level000");
    }
    // A crash in the middle of a write leaves the last line cut short.
    { std::ofstream(file, std::ios::app) << R"({"time": "2026-12-23T10:00:00Z", "serv)"; }
    {
        engine::OutsideServices services(dir.Path());
        services.Publisher().LevelComplete(1, 2);
    }
    // Two lines from the first run, the cut one, and one from the second run. A count of 3 would
    // mean that the second run wrote straight on behind the cut text and lost its own line too.
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["service"], "publisher");
    EXPECT_EQ(first["call"], "LevelStart");
    // Compares the whole object, so an extra or renamed argument fails as well.
    EXPECT_EQ(first["arguments"], (nlohmann::json{{"level", 1}, {"attempt", 1}}));
    EXPECT_TRUE(first["time"].is_string());
    // accept answers false for bad JSON where parse would throw.
    EXPECT_FALSE(nlohmann::json::accept(lines[2]));
    auto last = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(last["call"], "LevelComplete");
    EXPECT_EQ(last["arguments"]["attempt"], 2);
}

TEST(ServiceLogTest, KeysAndTokensNeverReachTheFile) {
    testsupport::TempDir dir;
    {
        engine::OutsideServices services(dir.Path());
        engine::AttributionConfig config;
        // Both secrets are 15 characters long, which is the number looked for below: the log tells
        // that a secret was set and how long it is, but not its text.
        config.appToken = "tok-secret-1234";
        services.Attribution().Start(config);
        services.AdMediation().SetSdkKey("key-secret-5678");
    }
    std::string text = testsupport::ReadFile(dir.Path() / engine::OutsideServices::kLogFile);
    EXPECT_EQ(text.find("tok-secret-1234"), std::string::npos);
    EXPECT_EQ(text.find("key-secret-5678"), std::string::npos);
    EXPECT_NE(text.find("set (15 characters)"), std::string::npos);
}

TEST(ServiceLogTest, ALogThatCantBeWrittenIsReportedOnceAndPlayGoesOn) {
    testsupport::TempDir dir;
    // A folder with the log's name makes opening the file fail even for root, which a file mode
    // would not.
    std::filesystem::create_directory(dir.Path() / engine::OutsideServices::kLogFile);
    engine::LogCapture log;
    engine::OutsideServices services(dir.Path());
    for (int i = 0; i < 3; ++i)
        services.Publisher().LevelStart(1, i);
    // Three failed calls give one warning, and the line count stays at 0 because it counts what
    // reached the file, not what was asked for.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(services.Log().LinesWritten(), 0);
}

TEST(InstallIdTest, MadeOnceKeptAfterAndRemadeWhenDamaged) {
    testsupport::TempDir dir;
    std::string id = engine::LoadOrCreateInstallId(dir.Path());
    EXPECT_TRUE(engine::IsInstallId(id));
    EXPECT_EQ(engine::LoadOrCreateInstallId(dir.Path()), id);
    // Without a folder there is nothing to read back, so the id is a new one and not the stored
    // one.
    EXPECT_NE(engine::LoadOrCreateInstallId({}), id);

    // The text fails the id check. The replacement has to be written over it, or the last load
    // would make yet another id.
    testsupport::WriteFile(dir.Path() / "install_id", "not an id\n");
    engine::LogCapture log;
    std::string fresh = engine::LoadOrCreateInstallId(dir.Path());
    EXPECT_TRUE(engine::IsInstallId(fresh));
    EXPECT_NE(fresh, id);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(engine::LoadOrCreateInstallId(dir.Path()), fresh);
}

}  // namespace
