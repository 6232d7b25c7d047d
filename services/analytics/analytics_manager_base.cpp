/*
 * Starts the outside services and turns level events and ad outcomes into reports to them.
 * OnGameStart starts ad mediation and, where the settings allow, progression and social reporting;
 * OnStart sets up store review, attribution and the publisher. While enabled, the object listens
 * to GameManagerBase's level events: start, restart, fail and complete go to the publisher and
 * then to Progression, reset and continue to Progression alone. Progression and ad reports pass
 * IsAnalyticsEnabledAndReady and are dropped, not queued, when it says no; publisher calls don't
 * pass it.
 */
#include "services/analytics/analytics_manager_base.h"

#include <limits>

#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/game_manager/level_text.h"
#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/services/attribution_component.h"
#include "platform/services/outside_services.h"
#include "services/analytics/analytics_manager.h"

namespace QuillfenSDK {

namespace {

int StoredLevel() {
    return StorageManager::Instance()->CurrentLevel();
}
int StoredAttempt() {
    return StorageManager::Instance()->CurrentLevelAttempt();
}

}  // namespace

// The fallback is a local static, built once, so the returned reference stays valid when there are
// no GameSettings. Callers therefore never need a null check.
const AnalyticsEditor& AnalyticsManagerBase::AnalyticsSettings() {
    static const AnalyticsEditor kDefaults;
    GameSettings* settings = GameSettings::Instance();
    return settings ? settings->Analytics : kDefaults;
}

// Both halves matter: the setting is read anew on each call, so switching it off stops the reports
// at once, while switching it on after InitializeSDKs isn't enough, because the service was never
// initialized.
bool AnalyticsManagerBase::IsAnalyticsEnabledAndReady() {
    return AnalyticsSettings().LogAnalyticsEvents && m_AnalyticsInitCalled;
}

// The stored level goes in as it is, without the + 1 that the publisher's level numbers get.
std::string AnalyticsManagerBase::CurrentLevelString() {
    return "level" + PaddedLevelText(StoredLevel());
}

std::string AnalyticsManagerBase::LevelString() {
    return PaddedLevelText(StoredLevel());
}

// ---- Start-up ------------------------------------------------------------------

void AnalyticsManagerBase::OnGameStart() {
    InitializeSDKs();
}

void AnalyticsManagerBase::InitializeSDKs() {
    engine::OutsideServices& services = engine::OutsideServices::Current();
    GameSettings* settings = GameSettings::Instance();
    // The key and the user id are handed over before Initialize. Ad mediation starts whatever the
    // analytics settings say; only progression and social reporting have switches.
    services.AdMediation().SetSdkKey(settings ? settings->AdSettings.AdSdkKey : std::string());
    services.AdMediation().SetUserId(services.DeviceUniqueIdentifier());
    services.AdMediation().Initialize();
    const AnalyticsEditor& analytics = AnalyticsSettings();
    if (analytics.LogAnalyticsEvents) {
        services.Progression().Initialize();
        m_AnalyticsInitCalled = true;
    }
    if (analytics.LogSocialEvents) services.Social().Initialize();
}

void AnalyticsManagerBase::OnStart() {
    Singleton<AnalyticsManager>::OnStart();
    // RequestReview and LaunchReview do nothing without this pointer.
    m_ReviewManager = &engine::OutsideServices::Current().StoreReview();
    InitAttribution(AnalyticsSettings().AttributionToken);
    engine::OutsideServices::Current().Publisher().GameStarted();
}

void AnalyticsManagerBase::InitAttribution(const std::string& i_Token) {
    engine::AttributionConfig config;
    config.appToken = i_Token;
    config.environment = "production";
    config.allowSuppressLogLevel = true;
    config.logLevel = "info";
    config.sendInBackground = true;
    // The attribution component gets an object of its own, under the name the component
    // prescribes, in this manager's scene.
    engine::GameObject* go = GetScene().CreateObject(engine::AttributionComponent::kObjectName);
    engine::AttributionComponent* attribution = go->AddComponent<engine::AttributionComponent>();
    attribution->Start(config);
}

// ---- Level events --------------------------------------------------------------

void AnalyticsManagerBase::OnEnable() {
    // Every Add here has its Remove in OnDisable. A handler missing there would still be called on
    // a disabled or destroyed manager, so change the two lists together.
    GameManagerBase::OnLevelStarted.Add<&AnalyticsManagerBase::LevelStartEvent>(this);
    GameManagerBase::OnLevelRestart.Add<&AnalyticsManagerBase::LevelRestartEvent>(this);
    GameManagerBase::OnLevelFailed.Add<&AnalyticsManagerBase::LevelFailedEvent>(this);
    GameManagerBase::OnLevelCompleted.Add<&AnalyticsManagerBase::LevelCompleteEvent>(this);
    GameManagerBase::OnLevelReset.Add<&AnalyticsManagerBase::LevelResetEvent>(this);
    GameManagerBase::OnLevelContinue.Add<&AnalyticsManagerBase::LevelContinueEvent>(this);
}

void AnalyticsManagerBase::OnDisable() {
    Singleton<AnalyticsManager>::OnDisable();
    GameManagerBase::OnLevelStarted.Remove<&AnalyticsManagerBase::LevelStartEvent>(this);
    GameManagerBase::OnLevelRestart.Remove<&AnalyticsManagerBase::LevelRestartEvent>(this);
    GameManagerBase::OnLevelFailed.Remove<&AnalyticsManagerBase::LevelFailedEvent>(this);
    GameManagerBase::OnLevelCompleted.Remove<&AnalyticsManagerBase::LevelCompleteEvent>(this);
    GameManagerBase::OnLevelReset.Remove<&AnalyticsManagerBase::LevelResetEvent>(this);
    GameManagerBase::OnLevelContinue.Remove<&AnalyticsManagerBase::LevelContinueEvent>(this);
}

// The common end of the level handlers, and the one place where their progression reports are
// gated. The level is read from storage at this moment, so a handler must call it before anything
// changes the stored level.
void AnalyticsManagerBase::Progression(engine::ProgressionStatus status) {
    if (IsAnalyticsEnabledAndReady())
        engine::OutsideServices::Current().Progression().Progression(status, CurrentLevelString());
}

void AnalyticsManagerBase::LevelStartEvent() {
    // Level and attempt are read before the count is raised. With level 2 and attempt 3 stored,
    // the publisher is told level 3, attempt 3, and 4 is stored for the events that follow.
    int level = StoredLevel();
    int attempt = StoredAttempt();
    engine::OutsideServices::Current().Publisher().LevelStart(level + 1, attempt);
    // A hand-edited count at the largest int stays there instead of wrapping.
    if (attempt < std::numeric_limits<int>::max())
        StorageManager::Instance()->SetCurrentLevelAttempt(attempt + 1);
    Progression(engine::ProgressionStatus::Start);
}

// A restart counts as another Start in the progression but leaves the stored attempt alone; only
// LevelStartEvent raises it.
void AnalyticsManagerBase::LevelRestartEvent() {
    engine::OutsideServices::Current().Publisher().LevelRestart(StoredLevel() + 1, StoredAttempt());
    Progression(engine::ProgressionStatus::Start);
}

void AnalyticsManagerBase::LevelFailedEvent() {
    engine::OutsideServices::Current().Publisher().LevelFail(StoredLevel() + 1, StoredAttempt());
    Progression(engine::ProgressionStatus::Fail);
}

void AnalyticsManagerBase::LevelCompleteEvent() {
    // Kept in a local, so the review steps below go by the same level that was reported.
    // Completing stored level 4 fetches the review info, and completing level 5 shows the review
    // with it, which gives the request a whole level to finish.
    int level = StoredLevel();
    engine::OutsideServices::Current().Publisher().LevelComplete(level + 1, StoredAttempt());
    Progression(engine::ProgressionStatus::Complete);
    // The stored level is raised only after this event: 4 is the fifth level.
    if (level == 4)
        StartRoutine(RequestReview());
    else if (level == 5)
        StartRoutine(LaunchReview());
}

// Neither a reset nor a continue has a status of its own, so both go out as Undefined, and the
// publisher isn't told.
void AnalyticsManagerBase::LevelResetEvent() {
    Progression(engine::ProgressionStatus::Undefined);
}

void AnalyticsManagerBase::LevelContinueEvent() {
    Progression(engine::ProgressionStatus::Undefined);
}

// ---- Store review --------------------------------------------------------------

engine::Routine AnalyticsManagerBase::RequestReview() {
    if (!m_ReviewManager) co_return;
    // The local shared pointer keeps the operation alive while the routine is suspended, so its
    // result can be read afterwards.
    std::shared_ptr<engine::ReviewOperation> request = m_ReviewManager->RequestReviewFlow();
    co_await engine::WaitFor(request);
    // On an error m_ReviewInfo stays as it was.
    if (!request->HasError())
        m_ReviewInfo = std::make_shared<engine::ReviewInfo>(request->Result());
}

engine::Routine AnalyticsManagerBase::LaunchReview() {
    if (!m_ReviewManager) co_return;
    std::shared_ptr<engine::ReviewOperation> launch =
        m_ReviewManager->LaunchReviewFlow(m_ReviewInfo);
    co_await engine::WaitFor(launch);
    // Let go whatever the outcome, so one piece of review info serves one launch.
    m_ReviewInfo.reset();
}

// ---- Ad outcomes ---------------------------------------------------------------

void AnalyticsManagerBase::LogAdsEvent(engine::AdAction i_Action, engine::AdType i_ADType,
                                       const std::string& i_ADProvider,
                                       const std::string& i_Placement) {
    if (IsAnalyticsEnabledAndReady())
        engine::OutsideServices::Current().Progression().Ad(i_Action, i_ADType, i_ADProvider,
                                                            i_Placement);
}

// The form for failures, which passes the error on as well. The gate is the same as in the form
// without an error, so the helpers below need no check of their own.
void AnalyticsManagerBase::LogAdsEvent(engine::AdAction i_Action, engine::AdType i_ADType,
                                       const std::string& i_ADProvider,
                                       const std::string& i_Placement, engine::AdError i_Error) {
    if (IsAnalyticsEnabledAndReady())
        engine::OutsideServices::Current().Progression().Ad(i_Action, i_ADType, i_ADProvider,
                                                            i_Placement, i_Error);
}

void AnalyticsManagerBase::LogRewardAdClicked(const std::string& i_Placement) {
    LogAdsEvent(engine::AdAction::Clicked, engine::AdType::RewardedVideo, kProvider, i_Placement);
}
// Counts the reward being granted, not the ad being shown.
void AnalyticsManagerBase::LogRewardAdsSuccess(const std::string& i_Placement) {
    LogAdsEvent(engine::AdAction::RewardReceived, engine::AdType::RewardedVideo, kProvider,
                i_Placement);
}
void AnalyticsManagerBase::LogRewardAdsFailed(const std::string& i_Placement,
                                              engine::AdError i_Error) {
    LogAdsEvent(engine::AdAction::FailedShow, engine::AdType::RewardedVideo, kProvider, i_Placement,
                i_Error);
}
// Closing the ad has no action of its own and is reported as Undefined.
void AnalyticsManagerBase::LogRewardAdsHidden(const std::string& i_Placement) {
    LogAdsEvent(engine::AdAction::Undefined, engine::AdType::RewardedVideo, kProvider, i_Placement);
}
void AnalyticsManagerBase::LogInterestialShowing(const std::string& i_Placement) {
    LogAdsEvent(engine::AdAction::Show, engine::AdType::Interstitial, kProvider, i_Placement);
}
void AnalyticsManagerBase::LogInterestialFailed(const std::string& i_Placement,
                                                engine::AdError i_Error) {
    LogAdsEvent(engine::AdAction::FailedShow, engine::AdType::Interstitial, kProvider, i_Placement,
                i_Error);
}
// Reported as a failed show, as the funnel has always counted it.
void AnalyticsManagerBase::LogBannerShowing(const std::string& i_Placement) {
    LogAdsEvent(engine::AdAction::FailedShow, engine::AdType::Banner, kProvider, i_Placement);
}
void AnalyticsManagerBase::LogBannerFailedToDisplay(const std::string& i_Placement,
                                                    engine::AdError i_Error) {
    LogAdsEvent(engine::AdAction::FailedShow, engine::AdType::Banner, kProvider, i_Placement,
                i_Error);
}

}  // namespace QuillfenSDK
