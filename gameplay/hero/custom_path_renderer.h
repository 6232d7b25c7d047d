#pragma once
// CustomPathRenderer: the dotted preview of a launch arc. Dots come from the
// object pool and go back to it; an authored end marker sits on the last
// point when the aim has locked onto a target. Dots glide out from the
// renderer and grow from half size, one after another along the arc.

#include <vector>

#include "framework/pool/e_pool_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CustomPathRenderer : public engine::Component {
  public:
    // Seconds between one dot's tweens and the next one's.
    static constexpr float kStagger = 0.05f;
    static constexpr float kTweenDuration = 0.1f;

    CustomPathRenderer() = default;
    // A copy has the authored fields; the dots it shows belong to the original.
    CustomPathRenderer(const CustomPathRenderer& other);

    // Authored.
    ePoolType m_DotPool = ePoolType::Dot;
    engine::Ref<engine::GameObject> m_EndObject;
    bool m_TweenPositions = true;
    bool m_TweenScale = true;

    // Replaces the preview by markers on the points; with a target the last
    // point gets the end marker instead of a dot. Points whose x is not a
    // number get no dot.
    void UpdatePath(const std::vector<engine::Vector3>& i_Path, bool i_HasTarget);
    // Every dot back to the pool and the end marker hidden.
    void ClearPath();
    void Hide() { ClearPath(); }

    // The dots shown now, in path order (empty before the first clearing).
    const std::vector<engine::Ref<engine::GameObject>>& DotList() const { return m_DotList; }
    bool HasDotList() const { return m_DotListMade; }

    void OnEnable() override;

  private:
    void PlaceEndMarker(const engine::Vector3& point, float delay);
    void PlaceDot(const engine::Vector3& point, float delay);
    // Grows the marker from half size and glides it to the point.
    void PlaceMarker(engine::Transform& t, const engine::Vector3& point, float scaleDelay,
                     float moveDelay);

    // Kept (and its capacity with it) from one rebuild to the next; the
    // preview is rebuilt on every physics step while the player aims.
    std::vector<engine::Ref<engine::GameObject>> m_DotList;
    bool m_DotListMade = false;
};
