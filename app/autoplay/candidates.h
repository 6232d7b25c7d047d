#pragma once
// The launches the bot tries at a decision: one aimed at each living enemy,
// bomb, gun pick-up and finish, then a grid of drags (directions by
// lengths) over what a finger can reach from the middle of this screen, up
// to `budget` in all. With the gun in hand a drag's length does not matter
// (the release fires), so the grid has directions only.

#include <vector>

#include "app/autoplay/launch.h"

namespace arcblade::autoplay {

std::vector<Launch> Candidates(BotWorld& world, const Situation& situation, int budget);

}  // namespace arcblade::autoplay
