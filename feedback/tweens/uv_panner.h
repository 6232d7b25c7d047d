#pragma once
// UVPanner: scrolls the texture of one object by rewriting its mesh's
// texture coordinates every frame. Before its first frame it gives the
// renderer named by MeshFilter (or, when none is named, the renderer on its
// own object) a mesh copy of its own, so the shared mesh and every other
// object drawing it stay as they are, and tiles the copy's coordinates by
// UVScale. Each frame then moves every coordinate by
// UVPanDirection x AnimationSpeed x the game-time frame duration: slow
// motion slows it, a time scale of 0 stops it.
//
// It costs one vertex upload per object per frame and takes the object out
// of its instanced group; UVPannerPerformance, which moves a material's
// texture offset instead, is the cheap choice where a shared material will do.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class MeshCopy;
class MeshRenderer;
}  // namespace engine

namespace QuillfenSDK {

class UVPanner : public engine::Component {
  public:
    float AnimationSpeed = 0;
    engine::Vector2 UVPanDirection{0, 0};
    engine::Vector2 UVScale{1, 1};
    engine::Ref<engine::MeshRenderer> MeshFilter;
    std::weak_ptr<engine::MeshCopy> m_Mesh;  // the renderer's own copy
    std::vector<engine::Vector2> m_UVs;      // what was last written to it

    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Vector2 m_Velocity{0, 0};  // per game second; zero when the fields were unusable
};

}  // namespace QuillfenSDK
