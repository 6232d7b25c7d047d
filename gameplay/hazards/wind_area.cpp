#include "gameplay/hazards/wind_area.h"

#include "gameplay/common/game_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody.h"

void WindArea::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    if (!go.CompareTag(TagName(eTags::Player))) return;
    if (engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>())
        body->AddForce(engine::math::Normalized(GetTransform().Forward()) * m_Force,
                       engine::ForceMode::Impulse);
}
