#include "framework/ads/ads_manager_base.h"

#include "framework/ads/ads_manager.h"

#include "framework/game_manager/game_manager_base.h"

namespace QuillfenSDK {

void AdsManagerBase::OnEnable() {
    GameManagerBase::OnGameStateChange.Add<&AdsManagerBase::ShowBannerIfHidden>(this);
}

void AdsManagerBase::OnDisable() {
    Singleton::OnDisable();
    GameManagerBase::OnGameStateChange.Remove<&AdsManagerBase::ShowBannerIfHidden>(this);
}

}  // namespace QuillfenSDK
