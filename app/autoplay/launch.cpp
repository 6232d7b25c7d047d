#include "app/autoplay/launch.h"

#include <algorithm>
#include <cmath>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace arcblade::autoplay {
namespace {

// Frames of holding before the release, at most; an aimed launch lets go
// earlier once the preview is on its point.
constexpr int kHoldFrames = 45;
constexpr int kAimedHoldFrames = 90;
// After the release: at least this many frames before "at rest" counts
// (the launch takes a frame or two to lift the hero), and at most this many.
constexpr int kSettleFrames = 8;
constexpr int kFlightFrames = 60 * 8;
// On the ground this long counts as at rest, moving or not.
constexpr int kGroundedFrames = 45;
// How far the hero's facing may turn in a frame for the preview to count as settled.
constexpr float kSettledDegrees = 0.5f;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

float SignedAngle(const Vector3& from, const Vector3& to) {
    // About +Y, in the ground plane, counter-clockwise seen from above with +Z up the screen.
    return std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z);
}

Vector2 Rotated(const Vector2& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float AimRangeFor(float metres) {
    const auto* config = QuillfenSDK::GameConfig::Instance();
    const float lo = config ? config->Player.MinAimRange : 1.0f;
    const float hi = config ? config->Player.MaxAimRange : 10.0f;
    return std::clamp(metres, lo, hi);
}

// The first guess for an aimed drag: a pull away from the point's place on
// the screen, half the way to the screen's edge. The preview corrects it.
Vector2 FirstGuess(BotWorld& world, const Vector3& hero, const Vector3& target) {
    Vector2 away{0, -1};
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const Vector3 a = camera->WorldToScreenPoint(hero);
        const Vector3 b = camera->WorldToScreenPoint(Flat(target) + Vector3(0, hero.y, 0));
        Vector2 d(b.x - a.x, b.y - a.y);
        if (glm::length(d) > 1e-3f) away = -glm::normalize(d);
    }
    const Vector2 size = world.ScreenSize();
    return away * (0.25f * std::min(size.x, size.y));
}

// Steers the drag so that the preview's landing point comes onto the
// target: turns by the angle between them once the hero stopped turning,
// stretches by the ratio of the wanted and the shown range. True when on it.
bool Steer(BotWorld& world, const PlayerBehavior& hero, const Vector3& start, const Launch& launch,
           Vector2& drag, bool settled) {
    const Vector3 want = Flat(launch.target - start);
    const float wantRange = AimRangeFor(glm::length(want) + launch.beyond);
    const Vector3 shown = Flat(hero.TargetPosition() - start);
    const float shownRange = glm::length(shown);
    if (shownRange < 1e-3f || glm::length(want) < 1e-3f) return false;
    const float angle = SignedAngle(shown, want);
    const bool locked =
        hero.m_HasTarget && glm::length(Flat(hero.TargetPosition() - launch.target)) < 0.6f;
    const bool onIt = std::abs(angle) < 0.035f && std::abs(shownRange - wantRange) < 0.3f;
    if (!settled) return false;
    if (locked || onIt) return true;
    drag = Rotated(drag, angle * 0.8f);
    if (!hero.m_HasTarget) drag *= std::clamp(std::sqrt(wantRange / shownRange), 0.7f, 1.4f);
    const Vector2 size = world.ScreenSize();
    const float longest = 0.5f * std::min(size.x, size.y) - 4;
    if (glm::length(drag) > longest) drag *= longest / glm::length(drag);
    if (glm::length(drag) < 2) drag = glm::normalize(drag + Vector2(1e-3f, 0)) * 2.0f;
    return false;
}

// Press, drag, hold until the preview settles (or is on the target), release.
void Aim(BotWorld& world, const Launch& launch) {
    const Vector2 from = world.Middle();
    PlayerBehavior* hero = CurrentPlayer();
    const Vector3 start = hero ? hero->GetTransform().Position() : Vector3(0, 0, 0);
    Vector2 drag =
        launch.kind == Launch::Kind::Grid ? launch.offset : FirstGuess(world, start, launch.target);
    world.Down(from);
    world.Frame();
    const int hold = launch.kind == Launch::Kind::Grid ? kHoldFrames : kAimedHoldFrames;
    Vector3 facing = hero ? hero->GetTransform().Forward() : Vector3(0, 0, 1);
    int settledFrames = 0;
    for (int i = 0; i < hold; ++i) {
        world.MoveTo(world.OnScreen(from + drag));
        if (!world.Frame()) return;
        hero = CurrentPlayer();
        if (!hero || hero->IsDead) break;
        const Vector3 now = hero->GetTransform().Forward();
        const bool turning =
            std::abs(SignedAngle(Flat(facing), Flat(now))) > kSettledDegrees * 3.14159265f / 180.0f;
        facing = now;
        settledFrames = turning ? 0 : settledFrames + 1;
        const bool settled = settledFrames >= 3 && i >= 6;
        if (launch.kind == Launch::Kind::Grid) {
            if (settled) break;
        } else if (Steer(world, *hero, start, launch, drag, settled)) {
            break;
        } else if (settled) {
            settledFrames = 0;  // moved the finger: wait for the hero to follow
        }
    }
    world.Up();
    world.Frame();
}

bool LevelOver(eGameState state) {
    return state != eGameState::Playing && state != eGameState::Paused;
}

// Until the hero is at rest again (or on the ground for a while: wind may
// keep it from resting), dead, or the level over; taps through the
// tutorial's pause as a player does.
void Fly(BotWorld& world, int& framesAfter) {
    int rest = 0, grounded = 0;
    for (framesAfter = 0; framesAfter < kFlightFrames; ++framesAfter) {
        const Situation s = Look();
        if (LevelOver(s.state) || !s.hero || s.heroDead) return;
        if (s.paused) {
            world.Tap(world.Middle());
            continue;
        }
        rest = s.still ? rest + 1 : 0;
        grounded = s.grounded ? grounded + 1 : 0;
        if (framesAfter >= kSettleFrames && (rest >= 3 || grounded >= kGroundedFrames)) return;
        if (!world.Frame()) return;
    }
}

}  // namespace

LaunchResult PlayLaunch(BotWorld& world, const Launch& launch) {
    const long long before = world.FramesRun();
    const Situation start = Look();
    bool won = false;
    engine::Event<>::Token completed =
        QuillfenSDK::GameManager::OnLevelCompleted.Add([&won] { won = true; });
    Aim(world, launch);
    int after = 0;
    Fly(world, after);
    if (start.hasGun) {
        // The release fired; a short hop back lets game time run until the
        // bullet has flown.
        const Situation s = Look();
        if (!LevelOver(s.state) && s.hero && !s.heroDead) {
            const Vector2 size = world.ScreenSize();
            Launch hop;
            hop.offset = Vector2(0, 0.06f * std::min(size.x, size.y));
            Aim(world, hop);
            Fly(world, after);
        }
    }
    QuillfenSDK::GameManager::OnLevelCompleted.Remove(completed);

    const Situation end = Look();
    LaunchResult r;
    r.won = won ? 1 : 0;
    r.died = (end.heroDead || !end.hero) ? 1 : 0;
    r.kills = std::max(0, start.enemiesAlive - end.enemiesAlive);
    r.gotGun = (!start.hasGun && end.hasGun) ? 1 : 0;
    r.ended = LevelOver(end.state) ? 1 : 0;
    r.frames = int(world.FramesRun() - before);
    r.goalDistance = NearestGoalDistance();
    r.heroAt = end.heroAt;
    r.valid = 1;
    return r;
}

bool Better(const LaunchResult& a, const LaunchResult& b) {
    if (a.valid != b.valid) return a.valid > b.valid;
    if (a.won != b.won) return a.won > b.won;
    const int ka = a.died ? 0 : a.kills, kb = b.died ? 0 : b.kills;
    if (ka != kb) return ka > kb;
    if (a.died != b.died) return a.died < b.died;
    if (a.gotGun != b.gotGun) return a.gotGun > b.gotGun;
    return a.goalDistance < b.goalDistance;
}

bool Progress(const LaunchResult& r) {
    return r.valid && (r.won || (!r.died && (r.kills > 0 || r.gotGun)));
}

}  // namespace arcblade::autoplay
