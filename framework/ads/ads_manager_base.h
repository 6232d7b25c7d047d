#pragma once
// AdsManagerBase: the game's one entry point for advertisements. This build
// has no ad display: the show operations are the hooks where it would go.

#include <string>

#include "framework/singletons/singleton.h"
#include "platform/core/event.h"

namespace QuillfenSDK {

class AdsManager;

class AdsManagerBase : public Singleton<AdsManager> {
  public:
    using AdEvent = engine::Event<>;
    static inline AdEvent OnRewardVideoAvailabilityChange;

    int m_BannerMaxRetryAttempts = 5;
    int m_BannerRetryAttempts = 0;
    bool m_IsRewardAdReadLast = false;

    void OnEnable() override;
    void OnDisable() override;

    // Shows nothing in this build.
    virtual void ShowInterestials(const std::string& i_PlacementName) {}
    virtual void ShowBannerIfHidden() {}
    void ResetBanner() { m_BannerRetryAttempts = 0; }
    // Announces a change of rewarded-video availability; listeners read
    // ADsEnabled themselves.
    void RewardAdAvailabilityCheck();
    // The ads switch of GameSettings, read on every use (on when the asset
    // is missing, as its default).
    static bool ADsEnabled();

  protected:
    AdsManagerBase() = default;
    AdsManagerBase(const AdsManagerBase&) = default;
};

}  // namespace QuillfenSDK
