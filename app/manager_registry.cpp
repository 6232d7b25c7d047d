/*
 * Adds six named entries to the table kept for Managers, each pairing a string with a pointer to a
 * member of ManagersBase.
 */
#include "app/manager_registry.h"

#include "feedback/feedback_manager.h"
#include "feedback/haptics/haptic_manager.h"
#include "feedback/juice/juice_manager.h"
#include "feedback/sound/sound_manager.h"
#include "framework/ads/ads_manager.h"
#include "framework/game_manager/game_manager.h"
#include "framework/managers/managers_base.h"
#include "framework/pool/pool_manager.h"
#include "framework/storage/storage_manager.h"
#include "input/input_manager.h"
#include "platform/assets/component_registry.h"
#include "services/analytics/analytics_manager.h"

namespace arcblade {

// The strings are written out by hand, so renaming a member leaves its registered name as it was.
// A new entry needs a member in ManagersBase as well as a line here.
void RegisterManagerRegistry(engine::ComponentRegistry& r) {
    using QuillfenSDK::Managers;
    using QuillfenSDK::ManagersBase;
    // The framework owns the registry's table and names the managers it
    // knows; the game adds the ones above the framework.
    r.Extend<Managers>()
        .Field("Analytics", &ManagersBase::Analytics)
        .Field("HapticManager", &ManagersBase::HapticManager)
        .Field("JuiceManager", &ManagersBase::JuiceManager)
        .Field("InputManager", &ManagersBase::InputManager)
        .Field("FeedbackManager", &ManagersBase::FeedbackManager)
        .Field("SoundManager", &ManagersBase::SoundManager);
}

}  // namespace arcblade
