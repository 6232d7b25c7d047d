/*
 * Holds the project switches as nested plain records with in-class defaults, and offers them
 * through one asset object reached by GameSettings::Instance(). The records that carry data hand
 * their member pointers to a field table under text names, and GameSettings::Fields does the same
 * for the records themselves, so the asset is described as a two-level tree. Instance() is null
 * when no asset is found, so a caller such as IsDebugMode tests the pointer before it reads a
 * switch.
 */
#pragma once
// GameSettings: the project settings asset (build, advertising, analytics
// and rating switches; resources file with "type": "GameSettings").
//
// No key or token is built into the program: the ad SDK key and the
// attribution token come only from the authored asset, and the shipped
// asset holds placeholders.

#include <string>
#include <vector>

#include "framework/config/singleton_config_asset.h"
#include "platform/assets/field_table.h"

namespace QuillfenSDK {

struct GeneralEditor {
    std::string GameName;
    std::string BuildVersion;
    // Needs its explicit 0, since a plain int would otherwise start indeterminate; the strings
    // start empty by themselves.
    int BuildNumber = 0;
    std::string BundleIdentifier;
    std::string DefaultIcon;  // image paths, for the authoring tools
    std::string GameIcon;
    std::string StoreListingId;

    static void Fields(engine::FieldTable<GeneralEditor>& t) {
        t.Field("GameName", &GeneralEditor::GameName)
            .Field("BuildVersion", &GeneralEditor::BuildVersion)
            .Field("BuildNumber", &GeneralEditor::BuildNumber)
            .Field("BundleIdentifier", &GeneralEditor::BundleIdentifier)
            .Field("DefaultIcon", &GeneralEditor::DefaultIcon)
            .Field("GameIcon", &GeneralEditor::GameIcon)
            .Field("StoreListingId", &GeneralEditor::StoreListingId);
    }
};

// Carries no data; the empty Fields gives it the same static function as its siblings, so
// GameSettings can list it beside them.
struct ScreenshotsEditor {
    static void Fields(engine::FieldTable<ScreenshotsEditor>&) {}
};

struct BuildSettingsEditor {
    // IsDebugMode reads this together with m_EnableDebug, which also starts true: with both left
    // at their defaults, debug mode is on.
    bool IsDeveloperMode = true;

    static void Fields(engine::FieldTable<BuildSettingsEditor>& t) {
        t.Field("IsDeveloperMode", &BuildSettingsEditor::IsDeveloperMode);
    }
};

struct AdSettingsEditor {
    std::string AdSdkKey;  // the publisher's key: authored only, never logged
    // The flags are independent members: nothing here makes EnableAds switch off the ones below
    // it, so a reader that wants it as a master switch has to test both.
    bool EnableAds = true;
    bool EnableInterstitials = true;
    bool ShowInterestialsOnLevelCompleted = false;
    bool ShowInterestialsOnLevelFailed = false;
    bool EnableRewardedAd = true;
    bool EnableBannerAd = true;

    // The spelling Interestials is part of the authored key as well as the member name; changing
    // the key here alone would part the member from assets that use it.
    static void Fields(engine::FieldTable<AdSettingsEditor>& t) {
        t.Field("AdSdkKey", &AdSettingsEditor::AdSdkKey)
            .Field("EnableAds", &AdSettingsEditor::EnableAds)
            .Field("EnableInterstitials", &AdSettingsEditor::EnableInterstitials)
            .Field("ShowInterestialsOnLevelCompleted",
                   &AdSettingsEditor::ShowInterestialsOnLevelCompleted)
            .Field("ShowInterestialsOnLevelFailed",
                   &AdSettingsEditor::ShowInterestialsOnLevelFailed)
            .Field("EnableRewardedAd", &AdSettingsEditor::EnableRewardedAd)
            .Field("EnableBannerAd", &AdSettingsEditor::EnableBannerAd);
    }
};

struct DefineSymbolsEditor {
    // Which optional service packages a build compiles in (authoring tools only).
    bool UseAnalyticsPackage = true;
    bool UseAttributionPackage = false;
    bool UseSocialPackage = false;
    bool UseAdMediationPackage = false;
    std::vector<std::string> ExtraSymbols;
    // Runs in the same order as the four Use flags: index 0 goes with UseAnalyticsPackage and
    // index 3 with UseAdMediationPackage. The order is the sole link, so adding or moving a flag
    // needs the matching change here. The array is static and absent from Fields, so it is not
    // part of the authored data.
    static inline const char* const kDefaultSymbols[4] = {
        "ARCBLADE_ANALYTICS", "ARCBLADE_ATTRIBUTION", "ARCBLADE_SOCIAL", "ARCBLADE_ADS"};

    static void Fields(engine::FieldTable<DefineSymbolsEditor>& t) {
        t.Field("UseAnalyticsPackage", &DefineSymbolsEditor::UseAnalyticsPackage)
            .Field("UseAttributionPackage", &DefineSymbolsEditor::UseAttributionPackage)
            .Field("UseSocialPackage", &DefineSymbolsEditor::UseSocialPackage)
            .Field("UseAdMediationPackage", &DefineSymbolsEditor::UseAdMediationPackage)
            .Field("ExtraSymbols", &DefineSymbolsEditor::ExtraSymbols);
    }
};

struct FeedbackEditor {
    // The braces give the default contents, four entries; as a vector it can take a list of
    // another length, including an empty one.
    std::vector<int> ShowRateUsAtLevels{3, 6, 9, 15};

    static void Fields(engine::FieldTable<FeedbackEditor>& t) {
        t.Field("ShowRateUsAtLevels", &FeedbackEditor::ShowRateUsAtLevels);
    }
};

struct SDKUpdaterEditor {
    static void Fields(engine::FieldTable<SDKUpdaterEditor>&) {}
};

}  // namespace QuillfenSDK

// Sits at global scope, between two blocks of the namespace. GameSettings still finds it by its
// plain name, but QuillfenSDK::AnalyticsEditor would not compile.
struct AnalyticsEditor {
    // The default token below is non-empty text, so testing it for emptiness does not tell whether
    // a real one was authored.
    bool EnableAttribution = true;
    // Not a valid token: the real one is set in the authored asset.
    std::string AttributionToken = "PLACEHOLDER-attribution-token-not-valid";
    bool LogSocialEvents = true;
    bool LogAnalyticsEvents = true;

    static void Fields(engine::FieldTable<AnalyticsEditor>& t) {
        t.Field("EnableAttribution", &AnalyticsEditor::EnableAttribution)
            .Field("AttributionToken", &AnalyticsEditor::AttributionToken)
            .Field("LogSocialEvents", &AnalyticsEditor::LogSocialEvents)
            .Field("LogAnalyticsEvents", &AnalyticsEditor::LogAnalyticsEvents);
    }
};

namespace QuillfenSDK {

// Passing itself as the template argument gives this class its own instance pointer, apart from
// GameConfig's: resetting one leaves the other registered.
class GameSettings : public SingletonConfigAsset<GameSettings> {
  public:
    GeneralEditor General;
    ScreenshotsEditor Screenshots;
    BuildSettingsEditor BuildSettings;
    AdSettingsEditor AdSettings;
    AnalyticsEditor Analytics;
    DefineSymbolsEditor DefineSymbols;
    FeedbackEditor Feedback;
    SDKUpdaterEditor SDKUpdater;

    static void Fields(engine::FieldTable<GameSettings>& t) {
        t.Field("General", &GameSettings::General)
            .Field("Screenshots", &GameSettings::Screenshots)
            .Field("BuildSettings", &GameSettings::BuildSettings)
            .Field("AdSettings", &GameSettings::AdSettings)
            .Field("Analytics", &GameSettings::Analytics)
            .Field("DefineSymbols", &GameSettings::DefineSymbols)
            .Field("Feedback", &GameSettings::Feedback)
            .Field("SDKUpdater", &GameSettings::SDKUpdater);
    }
};

}  // namespace QuillfenSDK
