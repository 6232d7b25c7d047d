/*
 * Ties the banner hook to game state changes while the component is enabled, and raises an event
 * when the ads switch differs from the value last seen.
 */
#include "framework/ads/ads_manager_base.h"

#include "framework/ads/ads_manager.h"

#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager_base.h"

namespace QuillfenSDK {

void AdsManagerBase::OnEnable() {
    GameManagerBase::OnGameStateChange.Add<&AdsManagerBase::ShowBannerIfHidden>(this);
}

void AdsManagerBase::OnDisable() {
    Singleton::OnDisable();
    GameManagerBase::OnGameStateChange.Remove<&AdsManagerBase::ShowBannerIfHidden>(this);
}

bool AdsManagerBase::ADsEnabled() {
    GameSettings* settings = GameSettings::Instance();
    return settings ? settings->AdSettings.EnableAds : AdSettingsEditor{}.EnableAds;
}

void AdsManagerBase::RewardAdAvailabilityCheck() {
    bool available = ADsEnabled();
    // The remembered value starts false, so a first check with ads on raises the event and a first
    // check with ads off does not.
    if (available == m_IsRewardAdReadLast) return;
    OnRewardVideoAvailabilityChange.Raise();
    m_IsRewardAdReadLast = ADsEnabled();
}

}  // namespace QuillfenSDK
