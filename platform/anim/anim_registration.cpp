/*
 * Lists the animation components with their authored fields for the registry, and passes the
 * database on to the curve asset's registration.
 */
#include "platform/anim/anim_registration.h"

#include "platform/anim/animation_curve_asset.h"
#include "platform/anim/animator.h"
#include "platform/anim/pose_driver.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Add<Animator>()
        .Field("m_Parameters", &Animator::m_Parameters)
        .Field("m_Speed", &Animator::m_Speed);
    // m_Animator may stay null, as the driver then takes the Animator on its own object.
    registry.Add<PoseDriver>()
        .Field("m_Animator", &PoseDriver::m_Animator)
        .Field("m_Channels", &PoseDriver::m_Channels);
}

void RegisterAnimAssets(AssetDatabase& database) {
    RegisterAnimationCurveAsset(database);
}

}  // namespace engine
