#pragma once
// The game's state as one JSON object, for tools and tests that watch the
// game from outside the process (the browser page's test hook): the game
// state, the stored level, the level and its enemies, the hero, the
// tutorial's prompt and what the aim input needs to know. Screen points are
// pixels of the drawn frame from its bottom-left, as the game's pointer is.

#include <string>

namespace arcblade {

std::string GameProbeJson();

}  // namespace arcblade
