/*
 * Drives the hero from physics steps, pointer releases and contacts. While the game is playing, a
 * step eases the time scale, checks for a fall, tests the ground and then either aims or derives
 * the next time scale from speed. Aiming turns the hero, solves an arc into m_LaunchData and draws
 * it; the release spends that stored solution as the body's velocity, or fires a held gun instead.
 * The release relies on the m_IsGrounded left by the last step, and contacts change the same gun,
 * sword and death state between steps.
 */
#include "gameplay/hero/player_behavior.h"

#include <cmath>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/pool/pool_manager.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/common/game_enums.h"
#include "gameplay/common/sound_fx.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/custom_path_renderer.h"
#include "gameplay/weapons/bullet.h"
#include "input/input_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/time/time.h"

using engine::GameObject;
using engine::Vector3;
using QuillfenSDK::GameConfig;
using QuillfenSDK::GameManager;
using QuillfenSDK::InputManager;
using QuillfenSDK::PlayerVariablesEditor;

namespace {

constexpr std::string_view kRun = AnimatorName(eAnimator::Run);
constexpr std::string_view kShoot = AnimatorName(eAnimator::Shoot);
constexpr std::string_view kSpeed = AnimatorName(eAnimator::Speed);
constexpr std::string_view kVictory = AnimatorName(eAnimator::Victory);
constexpr std::string_view kPunch = AnimatorName(eAnimator::Punch);
constexpr std::string_view kAttackIndex = AnimatorName(eAnimator::AttackIndex);

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

bool IsPlaying() {
    return GameManager::Instance()->GameState() == eGameState::Playing;
}

bool HasTag(const GameObject& go, eTags tag) {
    return go.CompareTag(TagName(tag));
}

// The component a tag promises, or null with an error line naming the object.
template <typename T>
T* Promised(GameObject& go, const char* tag, const char* component) {
    T* t = go.GetComponent<T>();
    if (!t)
        engine::Log::Error("'{}' is tagged \"{}\" but has no {} component; the hero ignores it",
                           go.Name(), tag, component);
    return t;
}

}  // namespace

// The fallback is static because a reference is returned: it has to outlive the call. Callers
// fetch the settings anew each time, so a config that appears later takes over from the defaults.
const PlayerVariablesEditor& PlayerBehavior::m_PlayerSettings() {
    static const PlayerVariablesEditor s_Defaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->Player : s_Defaults;
}

// ---- what others read ------------------------------------------------------

float PlayerBehavior::Speed() const {
    // Squared, which saves the root: a body at 3 units per second reads 9. Compare it with squared
    // limits.
    engine::Rigidbody* body = m_Rigidbody.Get();
    return body ? engine::math::SqrMagnitude(body->Velocity()) : 0.0f;
}

// With aim ranges from 2 to 10, the shortest aim gives 0 and the longest (10 - 2) / 10 = 0.8.
// MaxAimRange must not be zero.
float PlayerBehavior::RangePurcantage() const {
    const PlayerVariablesEditor& s = m_PlayerSettings();
    // Over the longest range, not over the span between the two, so the
    // longest aim reads a little under 1; the camera's zoom is tuned to that.
    return (AimRange - s.MinAimRange) / s.MaxAimRange;
}

// Before the first aim there is no solution, and the hero's own position stands in. No method here
// clears the solution after a launch, so the last target stays readable in flight.
Vector3 PlayerBehavior::TargetPosition() const {
    return m_LaunchData ? m_LaunchData->TargetPosition : GetTransform().Position();
}

// ---- life cycle ------------------------------------------------------------

void PlayerBehavior::OnEnable() {
    // Kept from the first enable until destruction: a hero hidden for a
    // moment still hears the release.
    if (m_Subscribed.on) return;
    InputManager::OnPointerUp.Add<&PlayerBehavior::ReleaseButton>(this);
    m_Subscribed.on = true;
}

void PlayerBehavior::OnDestroy() {
    // The flag pairs one Add with one Remove; a hero that was never enabled has nothing to take
    // back.
    if (!m_Subscribed.on) return;
    InputManager::OnPointerUp.Remove<&PlayerBehavior::ReleaseButton>(this);
    m_Subscribed.on = false;
}

void PlayerBehavior::OnFixedUpdate() {
    if (!IsPlaying()) return;
    // Eases toward the target chosen by the previous step, since this step picks its own only at
    // the end.
    UpdateTimeScale();
    if (GetTransform().Position().y <= kFallHeight) Die();  // the rest of the step still runs

    engine::Rigidbody* body = m_Rigidbody.Get();
    const float speed = body ? engine::math::Magnitude(body->Velocity()) : 0.0f;
    engine::Animator* animator = m_Animator.Get();
    if (animator) {
        animator->SetFloat(kSpeed, speed);
        if (speed < 1) animator->SetBool(kRun, false);
    }
    // The wider sphere cast runs only when the ray finds no ground close by. ReleaseButton reads
    // this result between steps.
    m_IsGrounded = GetDistanceFromGround() < kGroundedDistance || RestsOnSomethingSolid(speed);

    if (InputManager::Instance()->IsInputDown() && m_IsGrounded) {
        Aim();
    } else {
        if (GameObject* cube = m_Cube.Get()) cube->SetActive(false);
        const PlayerVariablesEditor& s = m_PlayerSettings();
        // Time moves as fast as the hero does. With a factor of 10 and a minimum of 0.1, speed 4
        // gives 0.4, standing still gives 0.1, and 10 or more gives 1.
        m_TargetTimeScale =
            engine::math::Clamp(speed / s.TimeScaleVelocityFactor, s.MinimumTimeScale, 1.0f);
    }
}

// ---- time scale and ground -------------------------------------------------

void PlayerBehavior::UpdateTimeScale() {
    float scale;
    if (GameManager::Instance()->IsPaused) {
        // A pause jumps to its scale without easing. Afterwards the easing starts from there,
        // because it reads the current scale.
        scale = kTutorialTimeScale;
    } else {
        // The frame's real length, not the step's: a frame with several
        // steps eases several times by the same factor.
        const float frame = float(engine::Time::State().unscaledDeltaTime);
        // A frame of 0.02 s at a lerp speed of 5 gives 0.1, which takes a scale of 1 with target
        // 0.2 to 0.92. The clamp keeps a long frame from overshooting the target.
        const float t = engine::math::Clamp01(frame * m_PlayerSettings().SlowMoLerpSpeed);
        scale = engine::math::Lerp(engine::Time::TimeScale(), m_TargetTimeScale, t);
    }
    engine::Time::SetTimeScale(scale);
    // Fifty physics steps per second of real time at any time scale.
    engine::Time::SetFixedDeltaTime(scale * kBaseFixedStep);
}

float PlayerBehavior::GetDistanceFromGround() {
    const engine::Transform& t = GetTransform();
    // The ray starts one unit up so that a surface level with the hero's position still lies ahead
    // of it; the unit comes off again below. A hit at 1.02 therefore means 0.02 above ground.
    // m_Hit is shared with Aim, which may overwrite it later in the same step.
    const Vector3 origin = t.Position() + engine::math::kUp;
    if (engine::Physics::Raycast(origin, -t.Up(), m_Hit, 2.0f, m_GroundLayer))
        return m_Hit.distance - 1.0f;
    return kNoGround;
}

bool PlayerBehavior::RestsOnSomethingSolid(float speed) const {
    // In flight the speed only passes near zero at the top of a straight-up
    // arc, and nothing is under the hero then.
    if (speed >= kRestSpeed) return false;
    const GameObject& self = GetGameObject();
    const int layer = self.Layer();
    // What the hero's body collides with is what it can stand on; its own
    // layer (its body and parts) is not.
    uint32_t solid = 0;
    // One bit per layer: a hero on layer 8 that ignores layer 5 gets a mask with those two bits
    // clear and the other thirty set. It is rebuilt on each call, so changed layer settings count
    // at once.
    for (int other = 0; other < 32; ++other)
        if (other != layer && !engine::Physics::GetIgnoreLayerCollision(layer, other))
            solid |= 1u << other;
    const engine::Transform& t = GetTransform();
    const engine::Ray down(t.Position() + engine::math::kUp, -t.Up());
    engine::RaycastHit hit;
    // A ball, unlike the ray, still meets an edge that the hero's centre hangs just beyond.
    // Triggers are left out because they hold nothing up. Were the radius 0.3, a surface level
    // with the hero would stop the centre after 0.7, and 0.7 + 0.3 - 1 gives 0.
    if (!engine::Physics::SphereCast(down, kSupportRadius, hit, 2.0f, solid,
                                     engine::QueryTriggerInteraction::Ignore))
        return false;
    // The ball's centre stops a radius above the surface it meets.
    return hit.distance + kSupportRadius - 1.0f < kGroundedDistance;
}

// ---- aiming ----------------------------------------------------------------

void PlayerBehavior::Aim() {
    // The order matters: the marker is placed before the direction is measured from it, and the
    // hero is turned before its forward is read. The arc thus follows the heading reached so far,
    // which may still lag behind the finger.
    const PlayerVariablesEditor& s = m_PlayerSettings();
    GameObject* cube = m_Cube.Get();
    if (cube) cube->SetActive(true);
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetBool(kRun, false);
        animator->SetBool(kShoot, m_HasGun);
    }
    // Repeated on each aiming step, so the hero stays put and a press on the ground also stops a
    // slide.
    if (engine::Rigidbody* body = m_Rigidbody.Get()) body->SetVelocity({0, 0, 0});
    AimRange = s.MaxAimRange;

    engine::Transform& self = GetTransform();
    Vector3 direction(0, 0, 0);
    InputManager* input = InputManager::Instance();
    const GameConfig* config = GameConfig::Instance();
    const eInputType mode = config ? config->Input.InputType : eInputType::Raycast;
    if (mode == eInputType::UiDrag) {
        // The drag mirrored: pulling back launches forward.
        direction = -input->Drag3D();
        AimRange = engine::math::Clamp(input->DragMagnitude(), s.MinAimRange, s.MaxAimRange);
    } else {
        // Moves the marker first, since direction and range both come from it. The hero faces away
        // from the marker, as in the drag mode. With limits 2 and 10, a marker 3 units off gives a
        // range of 9, and one 4 units off gives 16, cut to 10.
        PointerRay();
        const Vector3 marker = cube ? cube->GetTransform().Position() : self.Position();
        direction = engine::math::Normalized(Flat(self.Position()) - Flat(marker));
        // The squared horizontal distance: the range grows fast with the pull.
        AimRange =
            engine::math::Clamp(engine::math::SqrMagnitude(Flat(marker) - Flat(self.Position())),
                                s.MinAimRange, s.MaxAimRange);
    }
    Rotate(direction);
    ToggleSwords(!m_HasGun);

    const Vector3 start = self.Position();
    const Vector3 forward = self.Forward();
    const bool hit =
        engine::Physics::Raycast(start + engine::math::kUp, forward, m_Hit, AimRange, m_AimLayer);
    Vector3 target;
    float height;
    int count;
    if (hit && m_Hit.collider) {
        // The target's centre at the hero's height, not where the ray touched it.
        target = m_Hit.collider->GetGameObject().GetTransform().Position();
        // Level with the start, the target always lies below a positive apex height, so the solver
        // has a solution. Rise and fall then take equal time: with height 2 and gravity -10, about
        // 0.63 s each.
        target.y = start.y;
        height = s.TargetJumpHight;
        // About one preview point per unit: a distance of 7.4 gives 7. A count of 0 leaves the
        // path empty, but the launch velocity is still solved.
        count = engine::math::RoundToInt(m_Hit.distance);
        m_HasTarget = true;
    } else {
        target = start + forward * AimRange;
        height = s.DefaultMaxHeight;
        count = engine::math::RoundToInt(AimRange);
        m_HasTarget = false;
    }
    // Created once and then reused, which keeps the path's capacity from step to step.
    if (!m_LaunchData) m_LaunchData.emplace();
    KinematicEquation::CalculateLaunchData(start, target, height, count, *m_LaunchData);
    if (CustomPathRenderer* preview = m_PathRenderer.Get())
        preview->UpdatePath(m_LaunchData->Path, m_HasTarget);
    // Takes effect at the next step's easing, so time slows gradually as an aim begins.
    m_TargetTimeScale = s.MinimumTimeScale;
}

void PlayerBehavior::PointerRay() {
    // The plane lies at world height 0 whatever the hero's height, which is why Aim flattens both
    // positions before comparing them.
    m_Plane = engine::Plane(engine::math::kUp, Vector3(0, 0, 0));
    GameObject* cube = m_Cube.Get();
    if (!cube) return;
    const Vector3 finger = InputManager::Instance()->TouchPosition();
    engine::Ray ray;
    // When set, this function replaces the main camera. If it returns false the marker keeps its
    // last position, as it does when the ray misses the plane.
    if (ScreenPointToRay) {
        if (!ScreenPointToRay(finger, ray)) return;
    } else if (const engine::Camera* camera = engine::Camera::Main()) {
        ray = camera->ScreenPointToRay(finger);
    } else {
        return;  // no camera to look through: the marker stays where it is
    }
    if (std::optional<float> distance = m_Plane.Raycast(ray))
        cube->GetTransform().SetPosition(ray.GetPoint(*distance));
}

void PlayerBehavior::Rotate(const Vector3& i_Direction) {
    // A zero direction gives LookRotation no heading to face, so the hero keeps its rotation.
    if (i_Direction == Vector3(0, 0, 0)) return;
    engine::Transform& t = GetTransform();
    // Uses the unscaled step, so slow motion does not slow the turn. A speed of 10 and a step of
    // 0.02 s cover a fifth of the remaining turn.
    const float factor = engine::math::Clamp01(m_PlayerSettings().RotationSpeed *
                                               engine::Time::FixedUnscaledDeltaTime());
    t.SetRotation(engine::math::Lerp(
        t.Rotation(), engine::math::LookRotation(i_Direction, engine::math::kUp), factor));
}

void PlayerBehavior::ToggleSwords(bool i_Activate) {
    for (const engine::Ref<GameObject>& sword : m_Swords)
        if (GameObject* go = sword.Get()) go->SetActive(i_Activate);
}

// ---- release, death, victory -----------------------------------------------

void PlayerBehavior::ReleaseButton() {
    if (!m_IsGrounded || !IsPlaying()) return;
    engine::Animator* animator = m_Animator.Get();
    // A held gun uses up the release, so the hero shoots and stays where it is. Otherwise it
    // launches, unless the solution is zero or not a number; the zero test alone would let the
    // latter through to the body.
    if (m_HasGun) {
        ShowGun(false);
        Shoot();
        m_HasGun = false;
        if (animator) animator->SetBool(kShoot, false);
    } else if (m_LaunchData && m_LaunchData->InitialVelocity != Vector3(0, 0, 0) &&
               !std::isnan(m_LaunchData->InitialVelocity.x)) {
        if (animator) animator->SetBool(kRun, true);
        ShowGun(false);
        if (engine::Rigidbody* body = m_Rigidbody.Get())
            body->SetVelocity(m_LaunchData->InitialVelocity);
        SoundFX::PlaySoundFX(eSounds::Move);
    }
    if (CustomPathRenderer* preview = m_PathRenderer.Get()) preview->Hide();
}

void PlayerBehavior::Die() {
    // The fall check repeats on every step below the limit and several contacts may report at
    // once, but the death runs one time.
    if (IsDead) return;
    if (engine::Animator* animator = m_Animator.Get()) animator->GetGameObject().SetActive(false);
    if (Breakable* body = m_Breakble.Get()) body->Explode();
    GameManager::Instance()->GameOver(false);
    IsDead = true;
    if (engine::Rigidbody* body = m_Rigidbody.Get()) body->SetIsKinematic(true);
}

void PlayerBehavior::Victory() {
    // The Finish trigger plays the same ending with its own calls and reports LevelCompleted last,
    // so a change to the ending belongs in both places.
    GameManager::Instance()->LevelCompleted();
    onLevelComplete();
}

void PlayerBehavior::onLevelComplete() {
    ToggleSwords(false);
    SetTrail(false);
    if (engine::Rigidbody* body = m_Rigidbody.Get()) body->Sleep();
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(kVictory);
}

// ---- contacts and attacks --------------------------------------------------

void PlayerBehavior::OnCollisionEnter(const engine::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (HasTag(*other, eTags::Enemy)) {
        // Speed() is squared, but the limit of 1 is the same either way. A slower touch leaves the
        // enemy unharmed.
        if (Speed() > 1)
            if (Enemy* enemy = Promised<Enemy>(*other, "Enemy", "Enemy")) MeleeAttack(*enemy);
    } else if (HasTag(*other, eTags::Bullet)) {
        HitByBullet(*other);
    } else if (HasTag(*other, eTags::Gun)) {
        other->SetActive(false);
        m_HasGun = true;
        ShowGun(true);
    } else if (HasTag(*other, eTags::Ground)) {
        // Landing is the speed test of the physics step.
    } else if (HasTag(*other, eTags::Box)) {
        if (Breakable* box = Promised<Breakable>(*other, "Box", "Breakable")) box->Explode();
    } else if (HasTag(*other, eTags::Obstacle)) {
        if (IsPlaying()) Die();
    }
}

void PlayerBehavior::OnTriggerEnter(engine::Collider& collider) {
    GameObject& other = collider.GetGameObject();
    if (HasTag(other, eTags::Bullet)) {
        HitByBullet(other);
    } else if (HasTag(other, eTags::Finish)) {
        // Whatever the state and however many enemies are left.
        if (engine::Rigidbody* body = m_Rigidbody.Get()) body->Sleep();
        ToggleSwords(false);
        SetTrail(false);
        if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(kVictory);
        GameManager::Instance()->LevelCompleted();
    } else if (HasTag(other, eTags::Gun)) {
        m_HasGun = true;
        ToggleSwords(false);
        other.SetActive(false);
        ShowGun(true);
    } else if (HasTag(other, eTags::Box)) {
        if (Breakable* box = Promised<Breakable>(other, "Box", "Breakable")) box->Explode();
    } else if (HasTag(other, eTags::Obstacle) && IsPlaying()) {
        Die();
    } else if (HasTag(other, eTags::Tutorial)) {
        GameManager::Instance()->TutorialTrigger();
    }
}

void PlayerBehavior::HitByBullet(GameObject& other) {
    const Bullet* bullet = other.GetComponent<Bullet>();
    if (!bullet) return;
    // The hero's own bullet starts at the muzzle, close enough to touch the hero on its way out.
    if (bullet->Shooter.Get() == &GetGameObject()) return;
    if (IsPlaying()) Die();
}

void PlayerBehavior::MeleeAttack(Enemy& i_Enemy) {
    SoundFX::PlaySoundFX(eSounds::Sword);
    if (engine::Animator* animator = m_Animator.Get()) {
        // Cycles through 0, 1 and 2: the fifth attack counted from 0 has index 4 and plays 1.
        animator->SetInteger(kAttackIndex, m_AttackIndex % 3);
        animator->SetBool(kRun, false);
        animator->SetTrigger(kPunch);
    }
    // Slammed straight down onto the spot.
    if (engine::Rigidbody* body = m_Rigidbody.Get()) body->SetVelocity({0, -10, 0});
    i_Enemy.Die();
    m_AttackIndex += 1;
    // A brief kick, say from 0.3 to 0.4; UpdateTimeScale eases it back toward the target over the
    // following steps.
    engine::Time::SetTimeScale(engine::Time::TimeScale() + 0.1f);
}

void PlayerBehavior::Shoot() {
    const Vector3 muzzle = m_Gun ? m_Gun->Position() : GetTransform().Position();
    GameObject* go = QuillfenSDK::PoolManager::Instance()->Dequeue(ePoolType::Bullet, muzzle);
    // With no bullet from the pool the shot is skipped, yet the sound plays and the swords return.
    // Setup is given the hero as shooter, which HitByBullet compares against.
    if (Bullet* bullet = go ? go->GetComponent<Bullet>() : nullptr)
        bullet->Setup(GetTransform().Forward(), m_PlayerSettings().BulletForce, &GetGameObject());
    SoundFX::PlaySoundFX(eSounds::Bullet);
    ToggleSwords(true);
}

void PlayerBehavior::ShowGun(bool i_Show) {
    // The same transform marks the muzzle. ReleaseButton hides it before Shoot reads its position,
    // so hiding must leave the transform in place.
    if (engine::Transform* gun = m_Gun.Get()) gun->GetGameObject().SetActive(i_Show);
}

void PlayerBehavior::SetTrail(bool i_On) {
    if (engine::TrailRenderer* trail = m_Trail.Get()) trail->SetEmitting(i_On);
}
