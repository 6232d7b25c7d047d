#pragma once
// Tries launches ahead from the exact current state of the game by forking
// the process: each child plays one launch headless and reports its result
// through a pipe, then leaves without running any destructor; the parent's
// game is untouched. Several children run at once.
//
// A child must leave the parent's files alone: it reads and writes settings
// in a copy in memory (made before the fork, so both processes' memory
// stays alike and the child plays exactly what the parent will), and every
// descriptor it inherited, standard output and error included, points at
// the null device. It never draws, plays sound or reads a window: the
// session it runs in is a headless one.
//
// POSIX only.

#include <functional>
#include <vector>

#include "app/autoplay/launch.h"

namespace arcblade::autoplay {

struct SearchOptions {
    int workers = 1;
    // Stop at the first win: the lowest-numbered winning launch is still
    // the one found, whatever order the children finish in.
    bool stopAtWin = false;
};

// Results in the order of `launches`; one a child could not report has
// valid == 0 (and says so on stderr). Launches after a win found with
// stopAtWin are not tried (valid == 0).
std::vector<LaunchResult> TryLaunches(BotWorld& world, const std::vector<Launch>& launches,
                                      const SearchOptions& options);

// The index of the best result (lowest index among equals), -1 when none is valid.
int BestOf(const std::vector<LaunchResult>& results);

// Processors this process may use.
int AvailableCores();

}  // namespace arcblade::autoplay
