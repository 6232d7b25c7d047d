#pragma once
// `--autoplay random`: a person mashing the screen, for soak tests. A
// seeded finger taps, drags and holds for every length at random places
// through the touch path for as many frames as the run has, and the run
// counts what must never happen:
//   - an object at a position that is not a number or infinite;
//   - an object fallen far below the level's kill plane that is still there
//     (whatever falls out of the level must be removed or stopped);
//   - a state with no way forward: after a death or a win, the failed or
//     completed screen not shown within a minute.
// Once a result screen has been up for a while the finger taps its button,
// as a player would, so the soak goes on through the levels.

#include "app/autoplay/autoplay.h"

namespace arcblade::autoplay {

// Prints the counts; 0 when all are 0, 5 otherwise.
int RunRandom(GameSession& game, engine::ScriptedInput& finger, const AutoplayOptions& options);

}  // namespace arcblade::autoplay
