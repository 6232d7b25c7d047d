#pragma once
// PlayerBehavior: the hero. While the finger is held and the hero stands on
// ground, game time eases down, the hero turns away from the finger
// (slingshot style), an aim ray looks for a target ahead and the launch
// solver's arc is shown as dots; the release launches the hero along it, or
// fires the gun it carries. In flight game time follows the hero's speed.
// Flying into an enemy kills it; bullets it did not fire, obstacles and a
// fall below the level kill the hero; a finish volume wins the level.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "gameplay/common/kill_plane.h"
#include "gameplay/hero/kinematic_equation.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/raycast_hit.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine
namespace QuillfenSDK {
struct PlayerVariablesEditor;
}
class Breakable;
class CustomPathRenderer;
class Enemy;

class PlayerBehavior : public engine::Component, public engine::ContactListener {
  public:
    // The hero falls out of the level at this height or below.
    static constexpr float kFallHeight = kKillPlaneHeight;
    // Game time under the tutorial pause, and the fixed step at time scale 1.
    static constexpr float kTutorialTimeScale = 0.05f;
    static constexpr float kBaseFixedStep = 0.02f;
    // Grounded when the ground is less than this far below the pivot.
    static constexpr float kGroundedDistance = 0.5f;
    static constexpr float kNoGround = 99.0f;
    // Slower than this (metres per second) the hero is at rest.
    static constexpr float kRestSpeed = 0.05f;
    // The ball swept down under a resting hero; a little thinner than its
    // body, so a wall beside it is not taken for one under it.
    static constexpr float kSupportRadius = 0.3f;

    // A replacement for the main camera's pointer ray (the ray through a
    // screen point in pixels, origin bottom-left), set only by tests that aim
    // without a camera. Unset, as in the game, the main camera's ray is used;
    // without a camera the aim marker stays where it is in the ray-cast input
    // mode.
    static inline std::function<bool(const engine::Vector3& i_ScreenPoint, engine::Ray& o_Ray)>
        ScreenPointToRay;

    PlayerBehavior() = default;
    PlayerBehavior(const PlayerBehavior&) = default;

    // Set once, by Die.
    bool IsDead = false;

    // Authored.
    engine::Ref<engine::Transform> m_Gun;
    std::vector<engine::Ref<engine::GameObject>> m_Swords;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    bool m_HasGun = false;
    engine::Ref<engine::Animator> m_Animator;
    uint32_t m_AimLayer = 0;
    uint32_t m_GroundLayer = 0;
    // Scratch of both rays.
    engine::RaycastHit m_Hit;
    engine::Ref<engine::TrailRenderer> m_Trail;
    float m_TargetTimeScale = 1;
    engine::Ref<Breakable> m_Breakble;
    // None until the first aiming step; replaced by every one after that and
    // kept after the launch (a tap shorter than a step launches it again).
    std::optional<KinematicEquation::LaunchData> m_LaunchData;
    engine::Ref<CustomPathRenderer> m_PathRenderer;
    engine::Ref<engine::GameObject> m_Cube;
    int m_AttackIndex = 0;
    bool m_IsGrounded = false;
    bool m_HasTarget = false;
    float AimRange = 0;
    // The ground plane y = 0 the aim marker is put on; rebuilt at every use.
    engine::Plane m_Plane;

    // The squared speed of the body (not the speed).
    float Speed() const;
    // (AimRange - MinAimRange) / MaxAimRange: the camera zooms with it.
    float RangePurcantage() const;
    // Where the latest solution lands, or the hero's position before any.
    engine::Vector3 TargetPosition() const;

    void ReleaseButton();
    void Aim();
    void Rotate(const engine::Vector3& i_Direction);
    void UpdateTimeScale();
    float GetDistanceFromGround();
    // The hero at rest with anything solid right under it that the ground
    // test does not see (the top of a wall, a box, a hazard's housing): a
    // body the physics holds still under gravity stands on something, and
    // must be able to aim from there.
    bool RestsOnSomethingSolid(float speed) const;
    void ToggleSwords(bool i_Activate);
    void Die();
    void Victory();
    void MeleeAttack(Enemy& i_Enemy);
    void Shoot();

    void OnEnable() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    static const QuillfenSDK::PlayerVariablesEditor& m_PlayerSettings();
    void PointerRay();
    void onLevelComplete();
    // A bullet that someone else fired kills the hero while playing.
    void HitByBullet(engine::GameObject& other);
    void ShowGun(bool i_Show);
    void SetTrail(bool i_On);
    // Whether ReleaseButton is on OnPointerUp; a copy starts unsubscribed.
    struct Subscription {
        bool on = false;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
    } m_Subscribed;
};
