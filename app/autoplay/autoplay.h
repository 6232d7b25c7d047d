#pragma once
// The playtest bot of `--autoplay`: plays the running session from the
// welcome screen through the touch path only, levels one after the other,
// and prints one outcome line per level played.
//
// At each decision (the hero at rest on the ground, the level playing, no
// tutorial pause) it tries candidate launches ahead in forked copies of the
// game (fork_search.h) and plays the best itself; see launch.h for what a
// launch is and how results compare.

#include <string>

#include "app/game_session.h"
#include "platform/input/scripted_input.h"

namespace arcblade::autoplay {

struct AutoplayOptions {
    // Candidates tried at each decision and launches allowed per level.
    int candidates = 64;
    int launches = 12;
    // Levels to finish, won or not; 0: on to the end of the level list.
    int levels = 0;
    // Frames of the whole run; negative: no limit.
    long long frames = -1;
    // Simulations at once; 0: one per processor.
    int workers = 0;
    double frameSeconds = 1.0 / 60.0;
    // Frames the run goes on after its last level, so that a person
    // watching sees how it ended.
    int lingerFrames = 0;
    // The random mode's finger.
    unsigned long long seed = 1;
};

// "C" or "C,L" (candidates per decision, launches per level); false with
// the reason.
bool ParseBudget(const std::string& text, AutoplayOptions& options, std::string& error);

// Plays until the levels are done or the frames run out. Exit status: 0
// when every level played was won, 5 otherwise.
int Run(GameSession& game, engine::ScriptedInput& finger, const AutoplayOptions& options);

}  // namespace arcblade::autoplay
