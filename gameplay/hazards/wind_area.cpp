#include "gameplay/hazards/wind_area.h"

#include "gameplay/common/game_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

void WindArea::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    if (!go.CompareTag(TagName(eTags::Player))) return;
    // The hero shortens the physics step with the time scale, so a fixed
    // impulse per step would blow harder the slower the game runs: a hero
    // standing in a breeze at the slowest time scale was shot across the
    // level. Scaled by the time scale, m_Force stays the impulse of one
    // step at normal speed and the push is the same in game time.
    const float impulse = m_Force * engine::Time::TimeScale();
    if (engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>())
        body->AddForce(engine::math::Normalized(GetTransform().Forward()) * impulse,
                       engine::ForceMode::Impulse);
}
