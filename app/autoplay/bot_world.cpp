/*
 * Drives the running game frame by frame with a scripted finger and reads back what the bot needs
 * to choose a move. BotWorld's pointer calls only set the finger; the game gets to act on them
 * when Frame next runs, and Tap alone among them runs frames itself. Look, Goals and
 * NearestGoalDistance read the current level and hero afresh on each call and give empty or zero
 * values when there is none.
 */
#include "app/autoplay/bot_world.h"

#include <algorithm>
#include <limits>

#include "framework/game_manager/game_manager.h"
#include "gameplay/common/game_enums.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace arcblade::autoplay {

bool BotWorld::Frame() {
    if (OutOfFrames() || m_Game.Engine().QuitRequested()) return false;
    m_Game.Engine().Frame();
    ++m_Frames;
    return true;
}

bool BotWorld::Frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!Frame()) return false;
    return true;
}

void BotWorld::Down(const Vector2& at) {
    m_Finger.MovePointer(at);
    m_Finger.PressPointer();
}

void BotWorld::MoveTo(const Vector2& at) {
    m_Finger.MovePointer(at);
}

void BotWorld::Up() {
    m_Finger.ReleasePointer();
}

// At the frame limit one or both frames may not run, and Tap does not report it.
void BotWorld::Tap(const Vector2& at) {
    m_Finger.MovePointer(at);
    m_Finger.Tap();
    Frame();
    Frame();
}

Vector2 BotWorld::ScreenSize() const {
    return {float(engine::Screen::Width()), float(engine::Screen::Height())};
}

// On a 1080 pixel width, 1100 becomes 1076 and -5 becomes 4. The inner max keeps the upper bound
// from falling below the lower one on a screen under 8 pixels, which std::clamp does not allow.
Vector2 BotWorld::OnScreen(const Vector2& p) const {
    constexpr float kMargin = 4;
    const Vector2 size = ScreenSize();
    return {std::clamp(p.x, kMargin, std::max(kMargin, size.x - kMargin)),
            std::clamp(p.y, kMargin, std::max(kMargin, size.y - kMargin))};
}

Situation Look() {
    Situation s;
    const QuillfenSDK::GameManager* game = QuillfenSDK::GameManager::Instance();
    if (game) {
        s.state = game->GameState();
        s.paused = game->IsPaused;
    }
    if (const Level* level = CurrentGameLevel()) {
        s.enemiesAlive = level->CountAlive();
        for (const auto& e : level->Enemies)
            if (e) ++s.enemiesTotal;
    }
    if (const PlayerBehavior* hero = CurrentPlayer()) {
        s.hero = true;
        s.heroDead = hero->IsDead;
        s.grounded = hero->m_IsGrounded;
        s.still = hero->m_IsGrounded && hero->Speed() < 0.01f;
        s.hasGun = hero->m_HasGun;
        s.heroAt = hero->GetTransform().Position();
    }
    return s;
}

namespace {

// Parents come before their children. An inactive object ends the walk there, as nothing under it
// is active either.
void CollectGoals(const engine::Transform& t, std::vector<Goal>& out) {
    const engine::GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    if (go.CompareTag(TagName(eTags::Barrel)))
        out.push_back({Goal::Kind::Bomb, t.Position()});
    else if (go.CompareTag(TagName(eTags::Gun)))
        out.push_back({Goal::Kind::Gun, t.Position()});
    else if (go.CompareTag(TagName(eTags::Finish)))
        out.push_back({Goal::Kind::Finish, t.Position()});
    for (const engine::Transform* child : t.Children())
        CollectGoals(*child, out);
}

float GroundDistance(const Vector3& a, const Vector3& b) {
    return engine::math::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

}  // namespace

// Enemies go first, and Candidates keeps that order when it cuts its list to the budget, so they
// are the last to be dropped.
std::vector<Goal> Goals() {
    std::vector<Goal> goals;
    const Level* level = CurrentGameLevel();
    if (!level) return goals;
    for (const auto& e : level->Enemies)
        if (e && !e->IsDead) goals.push_back({Goal::Kind::Enemy, e->GetTransform().Position()});
    CollectGoals(level->GetTransform(), goals);
    return goals;
}

float NearestGoalDistance() {
    const PlayerBehavior* hero = CurrentPlayer();
    if (!hero) return 0;
    const Vector3 from = hero->GetTransform().Position();
    // Infinity stands for none found. A living enemy wins over any finish: an enemy at 12 and a
    // finish at 3 give 12.
    float enemy = std::numeric_limits<float>::infinity();
    float finish = enemy;
    for (const Goal& g : Goals()) {
        const float d = GroundDistance(from, g.at);
        if (g.kind == Goal::Kind::Enemy) enemy = std::min(enemy, d);
        if (g.kind == Goal::Kind::Finish) finish = std::min(finish, d);
    }
    if (std::isfinite(enemy)) return enemy;
    return std::isfinite(finish) ? finish : 0;
}

}  // namespace arcblade::autoplay
