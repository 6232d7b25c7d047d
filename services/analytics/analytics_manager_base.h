#pragma once
// AnalyticsManagerBase: reports the player's way through the levels to the
// analytics services, starts the outside services when the game launches,
// and asks the store for a review after the fifth and sixth levels.
//
// Progression names carry the zero-based stored level ("level000" for the
// first level); the publisher's funnel gets the one-based number with the
// stored attempt counter of that level.

#include <memory>
#include <string>

#include "framework/singletons/singleton.h"
#include "platform/routines/routine.h"
#include "platform/services/analytics_services.h"
#include "platform/services/platform_services.h"

struct AnalyticsEditor;

namespace QuillfenSDK {

class AnalyticsManager;

class AnalyticsManagerBase : public Singleton<AnalyticsManager> {
  public:
    static const AnalyticsEditor& AnalyticsSettings();
    static bool IsAnalyticsEnabledAndReady();
    // "level" + the zero-filled stored level: level000, level042, level123.
    static std::string CurrentLevelString();
    // The same zero-filling without the word: 000, 042, 123.
    static std::string LevelString();

    // Runs once when the game launches, before the scene: starts ad
    // mediation, progression analytics and the social platform.
    static void OnGameStart();
    static void InitializeSDKs();
    static bool AnalyticsInitCalled() { return m_AnalyticsInitCalled; }
    // For a new run in the same process (tests).
    static void ResetForNewRun() { m_AnalyticsInitCalled = false; }

    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;

    virtual void LogAdsEvent(engine::AdAction i_Action, engine::AdType i_ADType,
                             const std::string& i_ADProvider, const std::string& i_Placement);
    virtual void LogAdsEvent(engine::AdAction i_Action, engine::AdType i_ADType,
                             const std::string& i_ADProvider, const std::string& i_Placement,
                             engine::AdError i_Error);
    virtual void LogRewardAdClicked(const std::string& i_Placement);
    virtual void LogRewardAdsSuccess(const std::string& i_Placement);
    virtual void LogRewardAdsFailed(const std::string& i_Placement, engine::AdError i_Error);
    virtual void LogRewardAdsHidden(const std::string& i_Placement);
    virtual void LogInterestialShowing(const std::string& i_Placement);
    virtual void LogBannerFailedToDisplay(const std::string& i_Placement, engine::AdError i_Error);
    virtual void LogBannerShowing(const std::string& i_Placement);
    virtual void LogInterestialFailed(const std::string& i_Placement, engine::AdError i_Error);

    // The level handlers.
    void LevelStartEvent();
    void LevelRestartEvent();
    void LevelFailedEvent();
    void LevelCompleteEvent();
    void LevelResetEvent();
    void LevelContinueEvent();

    bool HasReviewInfo() const { return m_ReviewInfo != nullptr; }

  protected:
    AnalyticsManagerBase() = default;
    AnalyticsManagerBase(const AnalyticsManagerBase&) = default;

    engine::StoreReviewService* m_ReviewManager = nullptr;
    std::shared_ptr<engine::ReviewInfo> m_ReviewInfo;
    static inline bool m_AnalyticsInitCalled = false;

  private:
    void InitAttribution(const std::string& i_Token);
    void Progression(engine::ProgressionStatus status);
    engine::Routine RequestReview();
    engine::Routine LaunchReview();
    static constexpr const char* kProvider = "max";
};

}  // namespace QuillfenSDK
