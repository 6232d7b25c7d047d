#pragma once
// BotWorld: what the playtest bot stands on. It plays the running session
// through the scripted input backend only, as a finger would, steps the
// frames itself and counts them, and reads the game's state to decide.

#include <vector>

#include "app/game_session.h"
#include "framework/config/e_game_state.h"
#include "platform/input/scripted_input.h"
#include "platform/math/math.h"

namespace arcblade::autoplay {

using engine::Vector2;
using engine::Vector3;

class BotWorld {
  public:
    BotWorld(GameSession& game, engine::ScriptedInput& finger) : m_Game(game), m_Finger(finger) {}

    GameSession& Game() { return m_Game; }
    engine::ScriptedInput& Finger() { return m_Finger; }

    // One frame of the game; false once the frame limit is reached or the
    // engine was asked to quit (the frame is not run then).
    bool Frame();
    // At most `n` frames.
    bool Frames(int n);
    // Frames stepped by this process (a search's children count their own).
    long long FramesRun() const { return m_Frames; }
    // No limit when negative.
    void SetFrameLimit(long long frames) { m_Limit = frames; }
    bool OutOfFrames() const { return m_Limit >= 0 && m_Frames >= m_Limit; }
    double FrameSeconds() const { return m_FrameSeconds; }
    void SetFrameSeconds(double s) { m_FrameSeconds = s; }

    // The finger, in screen pixels (origin bottom-left).
    void Down(const Vector2& at);
    void MoveTo(const Vector2& at);
    void Up();
    // Down and up in the next frame, then one frame more for the interface
    // to answer.
    void Tap(const Vector2& at);

    // Screen size in pixels and the middle of the screen, where presses start.
    Vector2 ScreenSize() const;
    Vector2 Middle() const { return ScreenSize() * 0.5f; }
    // Keeps a point a few pixels inside the screen, as a finger stays.
    Vector2 OnScreen(const Vector2& p) const;

  private:
    GameSession& m_Game;
    engine::ScriptedInput& m_Finger;
    long long m_Frames = 0;
    long long m_Limit = -1;
    double m_FrameSeconds = 1.0 / 60.0;
};

// What the bot reads of the game between frames.
struct Situation {
    eGameState state = eGameState::Idle;
    bool paused = false;  // the tutorial's pause
    bool hero = false;    // a hero exists
    bool heroDead = false;
    bool grounded = false;
    bool still = false;  // grounded and at rest
    bool hasGun = false;
    int enemiesAlive = 0;
    int enemiesTotal = 0;
    Vector3 heroAt{0, 0, 0};
};
Situation Look();

// Places the bot may want to launch at: living enemies, bombs, gun
// pick-ups and finish volumes of the current level, in the level's order.
struct Goal {
    enum class Kind { Enemy, Bomb, Gun, Finish };
    Kind kind;
    Vector3 at;
};
std::vector<Goal> Goals();
// Ground distance from the hero to the nearest living enemy, or to the
// nearest finish when no enemy lives; 0 without either.
float NearestGoalDistance();

}  // namespace arcblade::autoplay
