#include "gameplay/weapons/gun_ray_cast.h"

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"

void GunRayCast::OnUpdate() {
    const engine::Transform& t = GetTransform();
    const engine::Vector3 origin = t.Position();
    if (!engine::Physics::Raycast(origin, t.Forward(), m_RaycastHit, engine::Physics::kInfinity,
                                  m_RayCastLayer))
        return;
    m_Line[0] = origin;
    m_Line[1] = m_RaycastHit.point;
    m_HasLine = true;
    engine::Log::Debug("Did Hit");
}
