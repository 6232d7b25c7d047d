#pragma once
// One candidate play at a decision, and what came of it.
//
// A launch is a press in the middle of the screen (on the HUD's touch
// area), a drag and a release, and then the frames until the hero is at
// rest again, dead, or the level over. A grid launch drags to a fixed
// offset; an aimed launch watches the hero's own aim preview and moves the
// finger until the preview lands on a world point, as a player steers the
// dots, so it follows whatever mapping from drag to aim the hero has. With
// the gun in hand the release fires instead; the launch then hops once so
// that game time runs and the bullet arrives.
//
// Plain data: launches go to forked children and results come back through
// pipes as they are.

#include <type_traits>

#include "app/autoplay/bot_world.h"

namespace arcblade::autoplay {

struct Launch {
    enum class Kind : int { Grid = 0, Aimed = 1 };
    Kind kind = Kind::Grid;
    Vector2 offset{0, 0};     // grid: the drag in pixels from the press point
    Vector3 target{0, 0, 0};  // aimed: the world point to aim at
    float beyond = 0;         // aimed: metres to aim past the point
};

struct LaunchResult {
    int won = 0;
    int died = 0;
    int kills = 0;
    int gotGun = 0;
    int frames = 0;
    int ended = 0;  // the level ended (won or failed) during the launch
    float goalDistance = 0;
    Vector3 heroAt{0, 0, 0};
    int valid = 0;  // filled in by a finished simulation
};
static_assert(std::is_trivially_copyable_v<Launch>);
static_assert(std::is_trivially_copyable_v<LaunchResult>);

// Plays the launch from the current decision. Deterministic: the same
// state and launch give the same frames.
LaunchResult PlayLaunch(BotWorld& world, const Launch& launch);

// Lexicographic: a won level, then kills the hero lives through, then the
// hero alive, then the gun picked up, then nearer to what is left to do.
bool Better(const LaunchResult& a, const LaunchResult& b);
// A launch that moves the level on: a win or a kill or the gun, alive.
bool Progress(const LaunchResult& r);

}  // namespace arcblade::autoplay
