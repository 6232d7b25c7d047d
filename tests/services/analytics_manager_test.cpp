// The analytics manager: progression names and level texts, the publisher's
// level funnel with attempts, the switch that keeps the progression service
// quiet, the review prompt after the fifth and sixth levels, and the ads
// manager's availability announcement.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "framework/ads/ads_manager.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/storage/storage_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/loop/engine.h"
#include "platform/services/outside_services.h"
#include "platform/storage/settings_store.h"
#include "services/analytics/analytics_manager.h"
#include "tests/support/test_support.h"

using namespace QuillfenSDK;
using nlohmann::json;

namespace {

// Runs the analytics manager against an in-memory store and a temporary folder, with its outgoing
// calls read back from the log file that OutsideServices keeps there. The constructor has already
// started the services, so a test body begins after the start-up calls and has to allow for them
// when it counts.
class AnalyticsTest : public ::testing::Test {
  protected:
    // The settings file has to be written before the asset root is set and the GameSettings
    // singleton is reset, so that the next use reads this test's switch. The store goes in before
    // OnGameStart, and the one frame at the end lets the new component start. The members declared
    // below are built before this body runs, so the services are already there.
    explicit AnalyticsTest(bool logAnalytics = true) {
        testsupport::WriteFile(
            dir.Path() / "res" / "GameSettings.json",
            std::string(R"({"type": "GameSettings", "Analytics": {"LogAnalyticsEvents": )") +
                (logAnalytics ? "true" : "false") + "}}");
        engine::AssetDatabase::Global().SetRoot(dir.Path() / "res");
        GameSettings::ResetInstance();
        StorageManagerBase::UseStore(&store);
        AnalyticsManagerBase::ResetForNewRun();
        AnalyticsManagerBase::OnGameStart();
        engine.GetScene().CreateObject("Analytics")->AddComponent<AnalyticsManager>();
        engine.Frame();
    }
    // The engine shuts down first, while the store is still installed and alive. The globals are
    // then let go here because the store and the folder are members, which die only after this
    // body and would leave the statics pointing at dead objects.
    ~AnalyticsTest() override {
        engine.Shutdown();
        AnalyticsManagerBase::ResetForNewRun();
        StorageManagerBase::UseStore(nullptr);
        GameSettings::ResetInstance();
        engine::AssetDatabase::Global().SetRoot({});
    }

    // The calls written so far, as (service, call, args).
    std::vector<json> Calls(const std::string& service = {}) {
        // The log holds one JSON object per line and is read afresh on each call, so a result is a
        // snapshot and later events need another call. An empty service name takes every line, and
        // a log that cannot be opened gives an empty list.
        std::vector<json> out;
        std::ifstream in(dir.Path() / engine::OutsideServices::kLogFile);
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (service.empty() || j["service"] == service) out.push_back(j);
        }
        return out;
    }
    // The stored index counts from zero, so Level(4) is the fifth level.
    void Level(int index) { StorageManager::Instance()->SetCurrentLevel(index); }

    // The order of these members matters: services takes dir.Path() in its initialiser, so dir
    // must be built first. Destruction runs backwards, so the folder is removed after everything
    // that uses it.
    testsupport::TempDir dir;
    engine::SettingsStore store{engine::SettingsStore::kInMemory};
    engine::Engine engine;
    engine::OutsideServices services{dir.Path()};
};

TEST_F(AnalyticsTest, LevelTextsAreZeroFilledFromTheStoredIndex) {
    struct Case {
        int level;
        const char* name;
        const char* text;
    };
    // The number of zeros follows the value and not the width of the text: two below 10, one below
    // 100, none from there on. That is why -1 becomes "00-1", four characters long, and 1234 stays
    // as it is.
    for (Case c :
         {Case{0, "level000", "000"}, Case{9, "level009", "009"}, Case{10, "level010", "010"},
          Case{99, "level099", "099"}, Case{100, "level100", "100"},
          Case{1234, "level1234", "1234"}, Case{-1, "level00-1", "00-1"}}) {
        Level(c.level);
        EXPECT_EQ(AnalyticsManagerBase::CurrentLevelString(), c.name);
        EXPECT_EQ(AnalyticsManagerBase::LevelString(), c.text);
    }
}

TEST_F(AnalyticsTest, StartUpStartsEveryServiceWithTheInstallIdAndNoSecret) {
    std::vector<json> calls = Calls();
    std::vector<std::string> names;
    for (const json& c : calls)
        names.push_back(c["service"].get<std::string>() + "." + c["call"].get<std::string>());
    // The order is part of the check, and the checks below rely on it: calls[1] is SetUserId and
    // calls[5] is the attribution start.
    EXPECT_EQ(names, (std::vector<std::string>{"adMediation.SetSdkKey", "adMediation.SetUserId",
                                               "adMediation.Initialize", "progression.Initialize",
                                               "social.Initialize", "attribution.Start",
                                               "publisher.GameStarted"}));
    EXPECT_EQ(calls[1]["arguments"]["userId"], services.DeviceUniqueIdentifier());
    EXPECT_EQ(calls[5]["arguments"]["environment"], "production");
    // The log tells that a token was set and how long it is, not the token itself.
    EXPECT_EQ(calls[5]["arguments"]["appToken"], "set (39 characters)");
    EXPECT_NE(engine.GetScene().FindObject("Attribution"), nullptr);
}

TEST_F(AnalyticsTest, APlayFailedAndRestartedReportsAttemptsAsStored) {
    Level(0);
    GameManagerBase::OnLevelStarted.Raise();
    GameManagerBase::OnLevelFailed.Raise();
    GameManagerBase::OnLevelRestart.Raise();
    GameManagerBase::OnLevelStarted.Raise();
    GameManagerBase::OnLevelCompleted.Raise();
    std::vector<std::string> seen;
    for (const json& c : Calls("publisher"))
        if (c["call"] != "GameStarted")
            seen.push_back(c["call"].get<std::string>() + " " +
                           std::to_string(c["arguments"]["level"].get<int>()) + "/" +
                           std::to_string(c["arguments"]["attempt"].get<int>()));
    // Each pair is level/attempt, with the level counted from one, so index 0 is reported as 1. A
    // fail and a completion raise the attempt before they report it, while a start and a restart
    // report it unchanged: 1, then 2 at the fail, 2, 2, and 3 at the completion.
    EXPECT_EQ(seen, (std::vector<std::string>{"LevelStart 1/1", "LevelFail 1/2", "LevelRestart 1/2",
                                              "LevelStart 1/2", "LevelComplete 1/3"}));
    std::vector<int> statuses;
    for (const json& c : Calls("progression"))
        if (c["call"] == "Progression") {
            statuses.push_back(c["arguments"]["status"]);
            EXPECT_EQ(c["arguments"]["name"], "level000");
        }
    // One status for each of the five events raised: start 1, fail 3, restart 1, start 1,
    // completion 2. A restart is reported as another start, hence the two ones in a row. The name
    // keeps the zero-based index, unlike the publisher's level.
    EXPECT_EQ(statuses, (std::vector<int>{1, 3, 1, 1, 2}));
}

TEST_F(AnalyticsTest, TheReviewIsRequestedAfterTheFifthLevelAndLaunchedAfterTheSixth) {
    auto reviewCalls = [&] {
        std::vector<std::string> out;
        for (const json& c : Calls("storeReview"))
            out.push_back(c["call"]);
        return out;
    };
    // Indices on both sides of the two that matter: completing the first, fourth or seventh level
    // asks for nothing.
    for (int level : {0, 3, 6}) {
        Level(level);
        GameManagerBase::OnLevelCompleted.Raise();
    }
    EXPECT_TRUE(reviewCalls().empty());
    auto* manager = AnalyticsManager::Instance();
    Level(4);
    GameManagerBase::OnLevelCompleted.Raise();
    // The request is answered in later frames, so the info is not there directly after the event.
    // The sixth level can launch the review only once it has arrived.
    EXPECT_FALSE(manager->HasReviewInfo());
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(manager->HasReviewInfo());
    Level(5);
    GameManagerBase::OnLevelCompleted.Raise();
    engine.Frame();
    engine.Frame();
    // Launching uses the info up.
    EXPECT_FALSE(manager->HasReviewInfo());
    EXPECT_EQ(reviewCalls(), (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow"}));
    EXPECT_EQ(Calls("storeReview")[1]["arguments"]["flowId"], 1);
}

TEST_F(AnalyticsTest, AdOutcomesCarryTheProviderAndTheServiceCodes) {
    auto* m = AnalyticsManager::Instance();
    m->LogRewardAdsFailed("revive", engine::AdError::NoFill);
    m->LogBannerShowing("bottom");
    std::vector<json> ads;
    for (const json& c : Calls("progression"))
        if (c["call"] == "Ad") ads.push_back(c["arguments"]);
    ASSERT_EQ(ads.size(), 2u);
    // Whole objects are compared, so an extra key fails the test as well as a wrong value. The
    // banner entry below has no noAdReason, which belongs to the failed ad here.
    EXPECT_EQ(ads[0], (json{{"action", 3},
                            {"type", 2},
                            {"provider", "max"},
                            {"placement", "revive"},
                            {"noAdReason", 3}}));
    EXPECT_EQ(ads[1],
              (json{{"action", 3}, {"type", 6}, {"provider", "max"}, {"placement", "bottom"}}));
}

class AnalyticsOffTest : public AnalyticsTest {
  protected:
    // The switch has to be off in the settings file before the base constructor starts the
    // services; turning it off in a test body would come after start-up.
    AnalyticsOffTest() : AnalyticsTest(false) {}
};

TEST_F(AnalyticsOffTest, TheProgressionServiceHearsNothingButThePublisherStillDoes) {
    GameManagerBase::OnLevelStarted.Raise();
    GameManagerBase::OnLevelCompleted.Raise();
    AnalyticsManager::Instance()->LogInterestialShowing("levelcomplete 000");
    EXPECT_TRUE(Calls("progression").empty());
    // GameStarted from the fixture's start-up, then LevelStart and LevelComplete.
    EXPECT_EQ(Calls("publisher").size(), 3u);
    EXPECT_FALSE(AnalyticsManagerBase::IsAnalyticsEnabledAndReady());
}

TEST_F(AnalyticsTest, RewardAvailabilityIsAnnouncedOnlyWhenItChanges) {
    GameSettings::Instance()->AdSettings.EnableAds = true;
    auto* ads = AdsManager::Instance();
    int raised = 0;
    // The event is static and the listener refers to a local counter, so it must be removed before
    // this test returns.
    auto token = AdsManagerBase::OnRewardVideoAvailabilityChange.Add([&] { ++raised; });
    ads->RewardAdAvailabilityCheck();
    EXPECT_EQ(raised, 1);
    ads->RewardAdAvailabilityCheck();
    EXPECT_EQ(raised, 1);
    GameSettings::Instance()->AdSettings.EnableAds = false;
    ads->RewardAdAvailabilityCheck();
    ads->RewardAdAvailabilityCheck();
    // Enabling ads raised the first announcement and disabling them the second. The repeated check
    // after each change adds nothing, so four checks give two.
    EXPECT_EQ(raised, 2);
    AdsManagerBase::OnRewardVideoAvailabilityChange.Remove(token);
}

}  // namespace
