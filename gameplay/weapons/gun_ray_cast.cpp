/*
 * Casts a ray forward from the gun every frame and, on a hit, stores both end points before
 * copying them to the renderer, so LineStart and LineEnd work without one.
 */
#include "gameplay/weapons/gun_ray_cast.h"

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

void GunRayCast::OnUpdate() {
    const engine::Transform& t = GetTransform();
    const engine::Vector3 origin = t.Position();
    if (!engine::Physics::Raycast(origin, t.Forward(), m_RaycastHit, engine::Physics::kInfinity,
                                  m_RayCastLayer))
        return;
    m_Line[0] = origin;
    m_Line[1] = m_RaycastHit.point;
    m_HasLine = true;
    if (engine::LineRenderer* line = m_LineRenderer.Get()) {
        // Points 0 and 1 must exist before they are set below.
        if (line->PositionCount() != 2) line->SetPositionCount(2);
        line->SetPosition(0, m_Line[0]);
        line->SetPosition(1, m_Line[1]);
    }
    engine::Log::Debug("Did Hit");
}
