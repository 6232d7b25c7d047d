#pragma once
// CustomPathRenderer: the dotted preview of a launch arc. Dots come from the
// object pool and go back to it; an authored end marker sits on the last
// point when the aim has locked onto a target. Dots glide out from the
// renderer and grow from half size, one after another along the arc.
//
// The hero redraws the preview on every physics step while the player aims.
// A redraw keeps the dots already out and moves them onto the new points;
// only a dot the arc did not have before is lent and glides out, and only
// dots the arc no longer needs go back. Restarting every glide on every step
// would keep the dots piled at the hero, since a glide lasts longer than a
// step, and would cost a round trip through the pool per dot per step.
//
// Optionally (authored: m_CheckLanding) the preview also tells the player
// where an untargeted arc comes down: a landing marker on its last point,
// and the arc tinted in the warning colour when that point is off the floor
// (no ground of m_GroundLayer below it), as a launch over the arena's edge.

#include <cstdint>
#include <vector>

#include "framework/pool/e_pool_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"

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
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    CustomPathRenderer(const CustomPathRenderer&) = delete;

    // Authored.
    ePoolType m_DotPool = ePoolType::Dot;
    engine::Ref<engine::GameObject> m_EndObject;
    bool m_TweenPositions = true;
    bool m_TweenScale = true;
    bool m_CheckLanding = false;
    engine::Ref<engine::GameObject> m_LandingMarker;  // optional
    uint32_t m_GroundLayer = 0;
    engine::Color m_DotColor{1, 1, 1, 1};
    engine::Color m_WarningColor{1.0f, 0.32f, 0.18f, 1};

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
    // The last arc shown was checked and comes down off the floor.
    bool LandsOffFloor() const { return m_OffFloor; }

    void OnEnable() override;

  private:
    // A marker already out: onto its new point, unless its glide out is
    // still under way (it lands, and the next redraw puts it right).
    void MoveMarker(engine::Transform& t, const engine::Tween& glide,
                    const engine::Vector3& point) const;
    void ShowEndMarker(const engine::Vector3& point, float delay);
    void HideEndMarker();
    void LendDot(const engine::Vector3& point, float delay);
    void ReturnDot(engine::GameObject* dot);
    // The landing marker and the arc's tint for this arc's end.
    void ShowLanding(const std::vector<engine::Vector3>& i_Path, bool i_HasTarget);
    void HideLanding();
    void Tint(engine::GameObject& marker, const engine::Color& color) const;
    // Grows the marker from half size and glides it to the point; returns
    // the glide (none without position tweens).
    engine::Tween PlaceMarker(engine::Transform& t, const engine::Vector3& point, float scaleDelay,
                              float moveDelay);

    // Kept (and its capacity with it) from one redraw to the next.
    std::vector<engine::Ref<engine::GameObject>> m_DotList;
    std::vector<engine::Tween> m_DotGlides;  // each dot's glide out, by list position
    bool m_DotListMade = false;
    bool m_EndShown = false;  // the end marker is out on a target
    bool m_OffFloor = false;
    engine::Tween m_EndGlide;
};
