#pragma once
// GunRayCast: the laser sight of a gun, a line from the gun to whatever its
// forward ray hits. Without a hit the line keeps what it showed last.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/raycast_hit.h"

namespace engine {
class LineRenderer;
}

class GunRayCast : public engine::Component {
  public:
    // Scratch.
    engine::RaycastHit m_RaycastHit;
    // Authored: what the sight ray can hit.
    uint32_t m_RayCastLayer = ~0u;

    // Authored: the two-point line it draws.
    engine::Ref<engine::LineRenderer> m_LineRenderer;

    // The two points of the line as last drawn.
    const engine::Vector3& LineStart() const { return m_Line[0]; }
    const engine::Vector3& LineEnd() const { return m_Line[1]; }
    bool HasLine() const { return m_HasLine; }

    void OnUpdate() override;

  private:
    engine::Vector3 m_Line[2] = {{0, 0, 0}, {0, 0, 0}};
    bool m_HasLine = false;
};
